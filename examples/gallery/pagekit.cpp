// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"

#include <QFrame>
#include <QLabel>

// Object name "card", matched by each page's style sheet.
QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("card"));
    return frame;
}

// Object name "caption"; wraps at word boundaries.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("caption"));
    label->setWordWrap(true);
    return label;
}

// Object name "title", with no wrapping.
QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("title"));
    return label;
}
