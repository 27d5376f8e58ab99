#pragma once
// A grid column kind: a column whose editor picks from a list (only inside an open editor: otherwise plain
// text).
#include "platform/grid/TdxDBGridColumn.h"

class TdxDBGridLookupColumn : public TdxDBGridColumn {
public:
    using TdxDBGridColumn::TdxDBGridColumn;
};
