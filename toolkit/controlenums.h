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

// The edges of a panel's bevels, and its border.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
Q_ENUM_NS(TBevelCut)
enum TBorderStyle { bsNone, bsSingle };
Q_ENUM_NS(TBorderStyle)

// Which scroll bars a memo shows: each one only when its text needs it.
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

// Where a form first appears, and how it is shown.
enum TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter };
Q_ENUM_NS(TPosition)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
Q_ENUM_NS(TWindowState)

// Which way a control's text runs.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
Q_ENUM_NS(TBiDiMode)

// The mouse button a mouse-down or mouse-up event is about, and the keys and buttons held
// down (ssDouble: the press is the second of a double click).
enum TMouseButton { mbLeft, mbRight, mbMiddle };
Q_ENUM_NS(TMouseButton)
enum ShiftStateKind { ssShift = 0x1, ssAlt = 0x2, ssCtrl = 0x4, ssLeft = 0x8, ssRight = 0x10, ssMiddle = 0x20, ssDouble = 0x40 };
Q_DECLARE_FLAGS(TShiftState, ShiftStateKind)
Q_FLAG_NS(TShiftState)

} // namespace tk

Q_DECLARE_OPERATORS_FOR_FLAGS(tk::TAnchors)
Q_DECLARE_OPERATORS_FOR_FLAGS(tk::TShiftState)
