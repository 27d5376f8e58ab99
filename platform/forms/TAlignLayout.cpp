/*
 * Lays out a parent's controls by alignment. Each parent has at most one such layout, holding the
 * parent's controls in m_items with the matching TAlign at the same index in m_aligns. SetAlign
 * adds, moves or drops a control, creating the layout on the first real alignment, and filters the
 * control's resize events. setGeometry stacks top and bottom controls at their own current
 * heights, in the order they were aligned, and gives the band that remains to client controls.
 */
#include "platform/forms/TAlignLayout.h"

#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

namespace {
// Items without a widget and hidden controls take no room.
bool takesRoom(const QLayoutItem* item) {
    return item->widget() && !item->widget()->isHidden();
}
} // namespace

TAlignLayout::TAlignLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The parent's size comes from its owner (the host's geometry, a form's client size), never
    // from its children.
    setSizeConstraint(QLayout::SetNoConstraint);
}

TAlignLayout::~TAlignLayout() {
    // Deleting a QWidgetItem leaves its widget alone, so the controls survive the layout.
    qDeleteAll(m_items);
}

void TAlignLayout::SetAlign(QWidget* control, TAlign align) {
    QWidget* parent = control->parentWidget();
    if (!parent)
        return;
    TAlignLayout* layout = layoutOf(parent);
    if (!layout) {
        if (align == alNone)
            return;
        // A layout is created only for a real alignment. alNone on a parent without a layout
        // therefore does nothing.
        layout = new TAlignLayout(parent);
    }
    // An existing entry is removed before it is re-added, so a control appears once. A control
    // that is aligned again moves to the end of the stacking order.
    const int index = layout->indexOf(control);
    if (index >= 0) {
        control->removeEventFilter(layout);
        delete layout->takeAt(index);
    }
    if (align != alNone) {
        control->installEventFilter(layout);
        // addChildWidget reparents nothing here but makes the control visible with its parent.
        layout->addChildWidget(control);
        layout->m_items.append(new QWidgetItem(control));
        layout->m_aligns.append(align);
    }
    // activate applies the new arrangement at once instead of at the next layout request.
    layout->invalidate();
    layout->activate();
}

TAlign TAlignLayout::Align(const QWidget* control) {
    const TAlignLayout* layout = control->parentWidget() ? layoutOf(control->parentWidget()) : nullptr;
    const int index = layout ? layout->indexOf(control) : -1;
    // A control without a parent, without a layout, or not in the layout reads as alNone.
    return index < 0 ? alNone : layout->m_aligns.at(index);
}

void TAlignLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    // Items added through the plain QLayout interface fill the client area.
    m_aligns.append(alClient);
}

QLayoutItem* TAlignLayout::itemAt(int index) const {
    // QList::value returns nullptr past the end, which is how Qt finds the end of a layout's
    // items.
    return m_items.value(index);
}

QLayoutItem* TAlignLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    // Both lists drop the same index, so they stay parallel.
    m_aligns.removeAt(index);
    return m_items.takeAt(index);
}

int TAlignLayout::count() const {
    return static_cast<int>(m_items.size());
}

QSize TAlignLayout::sizeHint() const {
    return parentWidget() ? parentWidget()->size() : QSize();
}

QSize TAlignLayout::minimumSize() const {
    // Width is the widest minimum. Height is the sum of the edge controls' current heights plus
    // the tallest client minimum. For example, a 30 top, a 20 bottom and a client with minimum 50
    // give 100.
    int width = 0;
    int edges = 0;
    int client = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!takesRoom(m_items.at(i)))
            continue;
        const QWidget* control = m_items.at(i)->widget();
        const QSize least = control->minimumSizeHint().expandedTo(control->minimumSize());
        width = std::max(width, least.width());
        if (m_aligns.at(i) == alClient)
            client = std::max(client, least.height());
        else
            edges += control->height();
    }
    return {width, edges + client};
}

void TAlignLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    int top = rect.top();
    // QRect::bottom is top + height - 1. For a rect at 0 with height 100 it gives 99, so bottom
    // starts at 100.
    int bottom = rect.bottom() + 1;
    // Edges first, in the order the controls were aligned; hidden controls take no room. Geometry is
    // set on the widget itself, so no size policy of a control narrows it.
    for (int i = 0; i < m_items.size(); ++i) {
        QLayoutItem* item = m_items.at(i);
        if (!takesRoom(item) || m_aligns.at(i) == alClient)
            continue;
        const int height = item->widget()->height();
        if (m_aligns.at(i) == alTop) {
            item->widget()->setGeometry(rect.left(), top, rect.width(), height);
            top += height;
        } else {
            bottom -= height;
            item->widget()->setGeometry(rect.left(), bottom, rect.width(), height);
        }
    }
    // Every client control gets the same band, from the last top edge to the first bottom edge.
    // For example, height 100 with 30 top and 20 bottom gives 30 to 80. The height is clamped to 0
    // when the edges overflow.
    for (int i = 0; i < m_items.size(); ++i)
        if (takesRoom(m_items.at(i)) && m_aligns.at(i) == alClient)
            m_items.at(i)->widget()->setGeometry(rect.left(), top, rect.width(), qMax(0, bottom - top));
}

bool TAlignLayout::eventFilter(QObject* watched, QEvent* event) {
    // Only height changes of edge controls move the others. Their widths and client sizes come
    // from this layout itself.
    if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        const int index = indexOf(static_cast<QWidget*>(watched));
        if (index >= 0 && m_aligns.at(index) != alClient &&
            resize->oldSize().height() != resize->size().height())
            invalidate();
    }
    // Returning false lets the event still reach the control.
    return false;
}

TAlignLayout* TAlignLayout::layoutOf(const QWidget* parent) {
    // Another layout type, or none, gives nullptr.
    return dynamic_cast<TAlignLayout*>(parent->layout());
}

int TAlignLayout::indexOf(const QWidget* control) const {
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->widget() == control)
            return i;
    return -1;
}
