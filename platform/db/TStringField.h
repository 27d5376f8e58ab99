#pragma once
// A text field; Size counts the bytes of the GB2312 form.
#include "platform/db/TField.h"

class TStringField : public TField {
public:
    explicit TStringField(TComponent* owner = nullptr) : TField(owner, ftString) { SetSize(20); }
};
