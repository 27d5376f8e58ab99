#pragma once
#include "platform/rtl/PlatformApi.h"
// A double-precision number field.
#include "platform/db/TField.h"

class PLATFORM_API TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner = nullptr) : TField(owner, ftFloat) {}
};
