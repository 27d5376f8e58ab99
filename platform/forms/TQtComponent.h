#pragma once
// A Qt object that is also a platform component: owned by a component, named by its component name.
#include "platform/forms/FormTypes.h"
#include "platform/rtl/TComponent.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <concepts>
#include <string>
#include <utility>

template <class Base> class TQtComponent : public Base, public TComponent {
public:
    template <class... Args>
    explicit TQtComponent(TComponent* owner, Args&&... args)
        : Base(std::forward<Args>(args)...), TComponent(owner) {}

    // The component name is also the Qt object name, so tests and style sheets find it.
    void SetName(const std::string& name) override {
        TComponent::SetName(name);
        this->setObjectName(QString::fromStdString(name));
    }

    // Position and outer size in the parent's coordinates (a window's: on the screen, frame included).
    int Left() const requires std::derived_from<Base, QWidget> { return this->frameGeometry().x(); }
    int Top() const requires std::derived_from<Base, QWidget> { return this->frameGeometry().y(); }
    int Width() const requires std::derived_from<Base, QWidget> { return this->frameGeometry().width(); }
    int Height() const requires std::derived_from<Base, QWidget> { return this->frameGeometry().height(); }
    void SetLeft(int left) requires std::derived_from<Base, QWidget> { this->move(qtExtent(left), Top()); }
    void SetTop(int top) requires std::derived_from<Base, QWidget> { this->move(Left(), qtExtent(top)); }
    void SetWidth(int width) requires std::derived_from<Base, QWidget> {
        this->resize(qtExtent(qint64{width} - frameExtra().width()), this->height());
    }
    void SetHeight(int height) requires std::derived_from<Base, QWidget> {
        this->resize(this->width(), qtExtent(qint64{height} - frameExtra().height()));
    }
    void SetBounds(int left, int top, int width, int height) requires std::derived_from<Base, QWidget> {
        this->move(qtExtent(left), qtExtent(top));
        this->resize(qtExtent(qint64{width} - frameExtra().width()),
                     qtExtent(qint64{height} - frameExtra().height()));
    }

    // The background colour; it fills the area that no child covers.
    QColor Color() const requires std::derived_from<Base, QWidget> {
        return this->palette().color(QPalette::Window);
    }
    void SetColor(const QColor& color) requires std::derived_from<Base, QWidget> {
        QPalette colours = this->palette();
        colours.setColor(QPalette::Window, color);
        this->setPalette(colours);
        this->setAutoFillBackground(true);
    }

    // Whether the control takes input; a disabled control is drawn so.
    bool Enabled() const requires std::derived_from<Base, QWidget> { return this->isEnabled(); }
    void SetEnabled(bool enabled) requires std::derived_from<Base, QWidget> { this->setEnabled(enabled); }

    // The text a label or a button shows.
    std::string Caption() const requires requires(const Base& control) { control.text(); }
    { return this->text().toStdString(); }
    void SetCaption(const std::string& caption) requires requires(Base& control) {
        control.setText(QString());
    }
    { this->setText(QString::fromStdString(caption)); }

    // The place of the control in its window's tab order; the window applies it when it is shown.
    void SetTabOrder(int order) requires std::derived_from<Base, QWidget> {
        this->setProperty(TabOrderProperty, order);
    }

protected:
    // A position or size as Qt can hold it: its rectangles overflow beyond QWIDGETSIZE_MAX, and the
    // integers a host passes may reach the ends of the 32-bit range.
    static int qtExtent(qint64 value) {
        return static_cast<int>(std::clamp<qint64>(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    // What the window frame adds to the client size; nothing for a control.
    QSize frameExtra() const { return this->frameGeometry().size() - this->size(); }
};
