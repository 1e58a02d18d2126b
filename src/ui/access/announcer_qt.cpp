// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/access/announcer.h"

#include "ui/access/announcements.h"

#include <QAccessible>

namespace zefira {

namespace {

// Politely: after what the screen reader is saying, the key just pressed
// among it.
void announceByQt(QAccessibleEvent* event, const QString& words)
{
    QAccessibleAnnouncementEvent news(event->object(), words);
    news.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&news);
}

} // namespace

void installAnnouncer()
{
    tellAnnouncements(announceByQt);
}

} // namespace zefira
