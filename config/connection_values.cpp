/*
 * Reads the five connection values out of the record's slots as text, and sets them on a database
 * connection, where only the port is turned into a number.
 */
#include "config/connection_values.h"

#include "config/port_number.h"
#include "config/tconfig.h"
#include "platform/database/database.h"

namespace settings {

ConnectionValues connectionValuesOf(const TConfig &config)
{
    ConnectionValues values;
    // Each slot's bytes are converted back through the ANSI code page, so a value longer than 50
    // bytes comes back cut.
    values.server = config.DB_SERVER.text();
    values.database = config.DB_NAME.text();
    values.username = config.USERNAME.text();
    values.password = config.PASSWORD.text();
    values.port = config.DB_PORT.text();
    return values;
}

void applyConnectionValues(platform::DbConnection &connection, const ConnectionValues &values)
{
    connection.setServer(values.server);
    connection.setDatabase(values.database);
    connection.setUsername(values.username);
    connection.setPassword(values.password);
    connection.setPort(portFromText(values.port));
}

} // namespace settings
