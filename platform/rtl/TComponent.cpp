#include "platform/rtl/TComponent.h"

#include "platform/rtl/Text.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : m_owner(owner) {
    if (m_owner)
        m_owner->insertComponent(this);
}

TComponent::~TComponent() {
    // An owned component may be freed by someone else (a widget by its parent widget); its own
    // destructor then takes it off this list, so the list only ever holds live components.
    while (!m_components.empty()) {
        TComponent* last = m_components.back();
        delete last;
    }
    if (m_owner)
        m_owner->removeComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    for (TComponent* component : m_components)
        if (SameText(component->Name(), name))
            return component;
    return nullptr;
}

void TComponent::removeComponent(TComponent* component) {
    const auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it != m_components.end())
        m_components.erase(it);
}
