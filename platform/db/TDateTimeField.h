#pragma once
// A date-and-time field.
#include "platform/db/TField.h"

class TDateTimeField : public TField {
public:
    explicit TDateTimeField(TComponent* owner = nullptr) : TField(owner, ftDateTime) {}
};
