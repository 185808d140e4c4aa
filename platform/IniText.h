#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace qrl {

// The bytes QSettings writes into a new ini file for `values` (keys "group/name", as QSettings
// gives them), made in memory: groups and names in their sorted order, escaped and quoted as it
// escapes and quotes them, "[General]" for the names without a group. Only texts and lists of
// texts are written so; false, with `bytes` untouched, for a value of any other type, which QSettings
// itself must write.
bool iniText(const QMap<QString, QVariant>& values, QByteArray* bytes);

} // namespace qrl
