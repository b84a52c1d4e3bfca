#pragma once
// The five connection values of the settings, applied to a database
// connection: the one way the start-up, Save and the settings write set them.

#include "config/settings_file.h"

struct TConfig;

namespace platform {
class DbConnection;
}

namespace settings {

// The values as the configuration record holds them.
ConnectionValues connectionValuesOf(const TConfig &config);

// Sets server, database, user name, password and port on the connection, in
// that order (it stays open or closed as it is). A port that is no port
// number raises platform::ConvertError once the other four are set.
void applyConnectionValues(platform::DbConnection &connection, const ConnectionValues &values);

} // namespace settings
