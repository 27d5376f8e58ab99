#pragma once
#include "platform/rtl/PlatformApi.h"
// A container of non-visual components that windows created later reach by the module's name.
#include "platform/rtl/TComponent.h"

#include <string_view>

class PLATFORM_API TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* owner);
    ~TDataModule() override;
};

// The live data module of that name, compared without regard to letter case; null when none.
PLATFORM_API TDataModule* FindDataModule(std::string_view name);
