#pragma once
// Lays out the aligned children of a widget: alTop ones stacked down from the top edge and alBottom
// ones up from the bottom edge, each at its own height and the full width; alClient ones take the rest.
#include "platform/forms/FormTypes.h"

#include <QLayout>
#include <QList>

class TAlignLayout : public QLayout {
public:
    explicit TAlignLayout(QWidget* parent);
    ~TAlignLayout() override;

    // Aligns control in its parent widget, keeping the control's own height for alTop and alBottom;
    // alNone takes it out of the layout, where it keeps its own geometry.
    static void SetAlign(QWidget* control, TAlign align);
    // The alignment of control in its parent; alNone when it has none.
    static TAlign Align(const QWidget* control);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    // What the aligned controls need at least: the widest control's minimum width, and the edge
    // controls at their own heights above the tallest client control's minimum height.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

protected:
    // An edge control that changes its height moves the controls after it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static TAlignLayout* layoutOf(const QWidget* parent);
    int indexOf(const QWidget* control) const;

    QList<QLayoutItem*> m_items;
    QList<TAlign> m_aligns;
};
