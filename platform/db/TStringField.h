#pragma once
#include "platform/rtl/PlatformApi.h"
// A text field; Size counts the bytes of the GB2312 form.
#include "platform/db/TField.h"

class PLATFORM_API TStringField : public TField {
public:
    explicit TStringField(TComponent* owner = nullptr) : TField(owner, ftString) { SetSize(20); }
};
