#pragma once
// The Qt alignment of a field's or a header's alignment, vertically centred.
#include "platform/db/DbTypes.h"

#include <Qt>

inline Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
