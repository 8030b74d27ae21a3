#pragma once

#include <QString>

// The text of an SMTP result code or of a code of the e-mail records.
QString DescrizioneErroreSmtp(qint32 codice);
