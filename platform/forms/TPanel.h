#pragma once
#include "platform/rtl/PlatformApi.h"
// A coloured panel with a bevelled edge and an optional centred caption; a container of controls.
#include "platform/forms/FormTypes.h"
#include "platform/forms/TQtComponent.h"

#include <QWidget>

#include <string>

// The cut of a panel's outer edge.
enum TBevelCut { bvNone, bvLowered, bvRaised };

class PLATFORM_API TPanel : public TQtComponent<QWidget> {
    Q_OBJECT
public:
    explicit TPanel(TComponent* owner, QWidget* parent = nullptr);

    TAlign Align() const;
    // Aligns the panel in its parent at its current height.
    void SetAlign(TAlign align);

    std::string Caption() const { return m_caption.toStdString(); }
    void SetCaption(const std::string& caption);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TBevelCut bevel);

    // Room for the panel's controls where they are placed.
    QSize minimumSizeHint() const override;

    // Draws the caption centred in the panel's font; the standard and the flat look share it.
    void DrawCaption(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    TBevelCut m_bevelOuter = bvRaised;
};
