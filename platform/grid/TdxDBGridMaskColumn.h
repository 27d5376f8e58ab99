#pragma once
// A grid column kind: a column with an optional edit mask (none is used: a plain text column).
#include "platform/grid/TdxDBGridColumn.h"

class TdxDBGridMaskColumn : public TdxDBGridColumn {
public:
    using TdxDBGridColumn::TdxDBGridColumn;
};
