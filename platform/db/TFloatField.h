#pragma once
// A double-precision number field.
#include "platform/db/TField.h"

class TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner = nullptr) : TField(owner, ftFloat) {}
};
