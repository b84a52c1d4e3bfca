#pragma once
// The settings file "RUVEDI.ini" beside the program file: section SECURITY,
// keys DB_SERVER, DB_NAME, USERNAME, PASSWORD (encoded), DB_PORT.

#include "config/tconfig.h"

#include <QString>

namespace settings {

// The five values as typed (write side) or as read (before the slot cut).
struct ConnectionValues {
    QString server;
    QString database;
    QString username;
    QString password; // plain
    QString port;
};

// Full path of the settings file: the program's folder + "/RUVEDI.ini".
QString settingsFilePath();
// Tests point the file elsewhere; an empty path restores the default.
void setSettingsFilePathForTesting(const QString &path);

// Reads the five keys in their order into the record's slots (the password
// decoded). A missing file, section or key reads as empty text.
void readInto(TConfig &config);

// Writes the five keys in their order, each replacing one key's value and
// saving the file through a temporary file and a rename. The file is created
// readable and writable by its owner only. A refused write raises
// platform::IniFileError "Unable to write to <full path>" and stops at that key.
void write(const ConnectionValues &values);

// Test seam: makes the write of the named key fail as the file system would.
// An empty name switches it off.
void failWriteAtKeyForTesting(const QString &key);

} // namespace settings
