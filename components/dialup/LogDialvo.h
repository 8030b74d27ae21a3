#pragma once

#include <QLoggingCategory>

// The dial-up component keeps no log of its own: its refusals go to the process's messages under this category.
Q_DECLARE_LOGGING_CATEGORY(lcDialvo)
