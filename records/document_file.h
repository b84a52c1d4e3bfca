#pragma once
// Writing a scanned document to its document file ("opd.pdf", "ipd.pdf").

#include <QByteArray>
#include <QString>

namespace records {

// Writes the bytes to the file (a name relative to the current folder)
// whole or not at all: they go to a temporary file in the same folder that
// is renamed over the file only once every byte is written, so a failed
// write never leaves a partial document behind. The file is readable and
// writable by its owner only. Raises platform::AppError when the file cannot
// be created or written; the temporary file is gone then.
void writeDocumentFile(const QString &fileName, const QByteArray &bytes);

} // namespace records
