#pragma once

#include <QFlags>
#include <QObject>

namespace tk {
Q_NAMESPACE

// How a control is aligned inside its parent.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

// The parent's edges a control keeps its distance to when the parent is resized.
enum AnchorKind { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, AnchorKind)
Q_FLAG_NS(TAnchors)

} // namespace tk

Q_DECLARE_OPERATORS_FOR_FLAGS(tk::TAnchors)
