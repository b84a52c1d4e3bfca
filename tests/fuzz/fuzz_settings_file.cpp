// libFuzzer target: any bytes as the content of the settings file, read the
// way the program reads it at start (settings::readInto into a TConfig).
// Reading must never raise: any exception ends the run as a crash.

#include "config/settings_file.h"
#include "config/tconfig.h"
#include "platform/system/codepage.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string filePath;
std::string dirPath;

void removeFile()
{
    ::unlink(filePath.c_str());
    ::rmdir(dirPath.c_str());
}

void writeFile(const uint8_t *data, size_t size)
{
    const int fd = ::open(filePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        std::perror("settings fuzz target: open");
        std::abort();
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            std::perror("settings fuzz target: write");
            std::abort();
        }
        done += size_t(n);
    }
    ::close(fd);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The file is written for every input: memory-backed /dev/shm makes that
    // several times faster than a disk folder.
    const char *tmp = std::getenv("TMPDIR");
    for (const char *folder : {tmp, "/dev/shm", "/tmp"}) {
        if (!folder || !*folder)
            continue;
        std::string pattern = std::string(folder) + "/qvz-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            dirPath = pattern;
            break;
        }
    }
    if (dirPath.empty()) {
        std::perror("settings fuzz target: mkdtemp");
        std::abort();
    }
    filePath = dirPath + "/RUVEDI.ini";
    std::atexit(removeFile);
    settings::setSettingsFilePathForTesting(QString::fromStdString(filePath));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    writeFile(data, size);
    // A Thai workstation (TIS-620) and a UTF-8 one read the same file
    // differently: bytes that are no UTF-8, and the cut of each slot.
    for (const int codePage : {874, 65001}) {
        platform::setAnsiCodePage(codePage);
        try {
            TConfig config;
            settings::readInto(config);
            for (const AnsiSlot *slot :
                 {&config.DB_SERVER, &config.DB_NAME, &config.USERNAME, &config.PASSWORD, &config.DB_PORT}) {
                if (slot->length > AnsiSlot::Capacity)
                    std::abort();
                (void)slot->text();
            }
        } catch (...) {
            std::fputs("settings fuzz target: reading the file raised an error\n", stderr);
            std::abort();
        }
    }
    return 0;
}
