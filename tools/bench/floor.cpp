// qvz_bench_floor: the floor of the benchmark. One statement as one text
// query on Connector/C alone, the result stored whole (mysql_store_result),
// the first value of the first row written to a file with one fwrite. Reports
// the time from the query to the closed file and the growth of the peak
// resident set (VmHWM) over the idle size of the connected process.
//
//   qvz_bench_floor HOST PORT USER PASSWORD DATABASE SQL OUTFILE
//
// Prints one line: "floor ms=<time> stored_ms=<time to the stored row>
// bytes=<n> idle_kb=<rss> peak_kb=<hwm> growth_kb=<hwm - rss>". Exits 1 on any failure, with the reason on
// stderr.

#include "platform/database/mysql_handles.h"
#include "tools/bench/process_memory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void fail(const char *what, MYSQL *m = nullptr)
{
    std::fprintf(stderr, "qvz_bench_floor: %s%s%s\n", what, m ? ": " : "", m ? mysql_error(m) : "");
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 8) {
        std::fprintf(stderr, "usage: qvz_bench_floor HOST PORT USER PASSWORD DATABASE SQL OUTFILE\n");
        return 2;
    }
    const char *host = argv[1];
    const unsigned int port = static_cast<unsigned int>(std::strtoul(argv[2], nullptr, 10));
    const char *sql = argv[6];
    const char *outFile = argv[7];

    const platform::MysqlHandle link(mysql_init(nullptr));
    MYSQL *m = link.get();
    if (!m)
        fail("mysql_init");
    // TCP, as the program talks to its server.
    unsigned int protocol = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &protocol);
    if (!mysql_real_connect(m, host, argv[3], argv[4], argv[5], port, nullptr, 0))
        fail("connect", m);

    if (!bench::resetPeak())
        fail("cannot reset the peak resident set (/proc/self/clear_refs)");
    const long idleKb = bench::residentKb();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (mysql_real_query(m, sql, static_cast<unsigned long>(std::strlen(sql))) != 0)
        fail("query", m);
    const platform::MysqlResultHandle result(mysql_store_result(m));
    if (!result)
        fail("store result", m);
    MYSQL_ROW row = mysql_fetch_row(result.get());
    const unsigned long *lengths = mysql_fetch_lengths(result.get());
    if (!row || !row[0] || !lengths)
        fail("the statement found no document");
    const Clock::time_point stored = Clock::now();
    std::FILE *out = std::fopen(outFile, "wb");
    if (!out)
        fail("cannot create the output file");
    if (std::fwrite(row[0], 1, lengths[0], out) != lengths[0])
        fail("cannot write the output file");
    if (std::fclose(out) != 0)
        fail("cannot write the output file");
    const Clock::time_point end = Clock::now();
    const long peak = bench::peakKb();

    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    std::printf("floor ms=%.3f stored_ms=%.3f bytes=%lu idle_kb=%ld peak_kb=%ld growth_kb=%ld\n",
                ms(start, end), ms(start, stored), lengths[0], idleKb, peak, peak - idleKb);
    return 0;
}
