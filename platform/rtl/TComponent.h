#pragma once
#include "platform/rtl/PlatformApi.h"
// The root of every platform component: a name, an owner that frees it, and the components it owns.
#include <string>
#include <string_view>
#include <vector>

class PLATFORM_API TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    // Frees the owned components, the last created first, then leaves the owner's list.
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return m_name; }
    virtual void SetName(const std::string& name) { m_name = name; }
    TComponent* Owner() const { return m_owner; }

    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(static_cast<size_t>(index)); }
    // The owned component of that name, compared without regard to letter case; null when none.
    TComponent* FindComponent(std::string_view name) const;

private:
    void insertComponent(TComponent* component) { m_components.push_back(component); }
    void removeComponent(TComponent* component);

    std::string m_name;
    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
};
