/*
 * Fixes the field's data type to ftInteger, which TField::Alignment right-justifies.
 */
#pragma once
#include "platform/rtl/PlatformApi.h"
// A 64-bit integer field.
#include "platform/db/TField.h"

class PLATFORM_API TIntegerField : public TField {
public:
    explicit TIntegerField(TComponent* owner = nullptr) : TField(owner, ftInteger) {}
};
