#include "platform/forms/TDataModule.h"

#include "platform/rtl/Text.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<TDataModule*>& liveModules() {
    static std::vector<TDataModule*> modules;
    return modules;
}
} // namespace

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {
    liveModules().push_back(this);
}

TDataModule::~TDataModule() {
    // Off the list first: the owned components freed next may look for modules by name.
    std::erase(liveModules(), this);
}

TDataModule* FindDataModule(std::string_view name) {
    const std::vector<TDataModule*>& modules = liveModules();
    // The newest first, so a module created for this call wins over a leftover of the same name.
    const auto found = std::find_if(modules.rbegin(), modules.rend(), [name](const TDataModule* module) {
        return SameText(module->Name(), name);
    });
    return found == modules.rend() ? nullptr : *found;
}
