#pragma once
// A 64-bit integer field.
#include "platform/db/TField.h"

class TIntegerField : public TField {
public:
    explicit TIntegerField(TComponent* owner = nullptr) : TField(owner, ftInteger) {}
};
