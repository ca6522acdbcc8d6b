// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The building blocks that the gallery's pages share. Each page's style sheet gives them their look
// through their object names ("card", "caption", "title").

class QFrame;
class QLabel;
class QString;
class QWidget;

/// A rounded panel that groups one demonstration of a page (object name "card").
QFrame *card(QWidget *parent);

/// A line of muted small text that explains a demonstration (object name "caption"); it wraps
/// at word boundaries when the card is narrow.
QLabel *caption(const QString &text, QWidget *parent);

/// The heading of a card or page (object name "title").
QLabel *title(const QString &text, QWidget *parent);
