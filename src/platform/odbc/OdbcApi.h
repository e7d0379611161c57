#pragma once
// The ODBC headers: on Windows they need the Windows types first; unixODBC brings its own.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>
#include <sqltypes.h>
#include <sqlucode.h>
