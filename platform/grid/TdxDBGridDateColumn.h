#pragma once
// A grid column kind: a column with a drop-down date editor (only inside an open editor: otherwise plain
// text).
#include "platform/grid/TdxDBGridColumn.h"

class TdxDBGridDateColumn : public TdxDBGridColumn {
public:
    using TdxDBGridColumn::TdxDBGridColumn;
};
