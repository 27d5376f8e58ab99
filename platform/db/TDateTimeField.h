/*
 * A field with its data type fixed to ftDateTime; the owner may be null.
 */
#pragma once
#include "platform/rtl/PlatformApi.h"
// A date-and-time field.
#include "platform/db/TField.h"

class PLATFORM_API TDateTimeField : public TField {
public:
    explicit TDateTimeField(TComponent* owner = nullptr) : TField(owner, ftDateTime) {}
};
