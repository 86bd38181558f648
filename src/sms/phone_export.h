#pragma once

#include "db/books.h"

#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>

namespace sms {

// The file the companion phone application reads (".hinfo"): UTF-8, one record a line, fields
// separated by "Ä" (U+00C4). The first line is the number of records; then the sections
// [Sanads], [Accounts], [Barnameh], [Foroosh] and [Config].
inline constexpr QChar HinfoSeparator = QChar(0x00C4);
inline const QString HinfoFileName = QStringLiteral("KelvaranAND.hinfo");

// "<data folder>/Android/KelvaranAND.hinfo".
QString defaultPhoneExportPath(const QString& dataFolder);

// A text field: trimmed, Arabic yeh and kaf as the Persian letters, "-" when empty.
QString hinfoText(const QString& text);
// A number field: its shortest text, or "0" when the value does not read as a number.
QString hinfoNumber(const QVariant& value);

struct PhoneExportResult {
    bool written = false; // false: stopped, and no file was left
    int records = 0;
};

// Writes the export on the calling thread (a worker): `maximum` gets the number of records once
// counted, `step` is called after each record, `stop` is read between records. The file appears
// whole or not at all (a stopped export leaves nothing behind). Throws db::Error for the
// database and std::runtime_error (Persian text) when the file cannot be written.
PhoneExportResult writePhoneExport(const db::Books& books, const QString& path, const std::atomic_bool& stop,
                                   const std::function<void(int)>& maximum,
                                   const std::function<void(int)>& step);

} // namespace sms
