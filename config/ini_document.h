#pragma once
// One INI file in memory: read from disk whatever its text encoding, values
// looked up by section and key without regard to case, one value replaced
// at a time, and saved as UTF-8 through a temporary file and a rename.

#include <QString>

#include <memory>

namespace settings {

class IniDocument {
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument &) = delete;
    IniDocument &operator=(const IniDocument &) = delete;

    enum class LoadResult { Loaded, Missing, Unreadable };
    // Replaces the content with the file's. A missing or unreadable file
    // leaves the document empty.
    LoadResult load(const QString &path);

    // Empty text when the section or key is missing. A key that occurs more
    // than once, in one section or in repeated sections of that name, gives
    // its first occurrence in the file.
    QString value(const QString &section, const QString &key) const;
    // Changes that key's line only (its first one, or adds one); the rest of
    // the text stays.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Writes the text to a temporary file beside the target (mode 0600),
    // flushes it to disk and renames it over the target. False when any step
    // fails; the target is then untouched.
    bool save(const QString &path) const;

private:
    void parse();

    struct Impl;
    std::unique_ptr<Impl> d;
};

// The text of an INI file's bytes: UTF-16 with a byte order mark, UTF-8 (with
// or without its mark), otherwise bytes in the ANSI code page.
QString decodeIniBytes(const QByteArray &bytes);

} // namespace settings
