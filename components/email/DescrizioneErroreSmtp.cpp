/*
 * Turns a numeric result into a text for people by looking it up in one fixed table. The table
 * holds low codes up to 27 and a second group from 15000 on, with texts partly in English and
 * partly in Italian, returned as they stand. A code outside the table still gets a text, so a
 * caller need not check the code first.
 */
#include "components/email/DescrizioneErroreSmtp.h"

#include <QHash>

// Zero gives an empty text, while an unlisted code gives a general message, so an empty result
// means code 0 and not an unknown error.
QString DescrizioneErroreSmtp(qint32 codice)
{
    // Built once, at the first call, and only read afterwards; the language makes that first
    // construction safe between threads. Each code must appear once, because a repeated key would
    // keep just one of its texts. The codes have gaps, so the table is keyed by number and not by
    // position.
    static const QHash<qint32, QString> testi{
        {0, QString()},
        {2, QStringLiteral("An error has resulted because there was no message specified")},
        {3, QStringLiteral("The process has run out of memory")},
        {4, QStringLiteral("An error has occurred due to a problem with the message body or attachments")},
        {5, QStringLiteral("There was a problem initiating the conversation with the mail server. Ensure the setting of the Domain property is correct")},
        {6, QStringLiteral("There was an error terminating the conversation with the SMTP mail server")},
        {7, QStringLiteral("The from address was not formatted correctly or was rejected by the SMTP mail server. Some SMTP mail servers will only accept mail from particular addresses or domains. SMTP mail servers may also reject a from address if the server can not successfully do a reverse lookup on the from address")},
        {8, QStringLiteral("An error was reported in response to a recipient address. The SMTP server may refuse to handle mail for unknown recipients")},
        {9, QStringLiteral("There was an error connecting to the SMTP mail server")},
        {10, QStringLiteral("There was an error opening a file. If you have specified file attachments, ensure that they exist and the you have access to them")},
        {11, QStringLiteral("There was an error reading a file. If you have specified file attachments, ensure that they exist and the you have access to them")},
        {12, QStringLiteral("There was an error writing to a file. Ensure that you have sufficient disk space")},
        {15, QStringLiteral("No mail server specified")},
        {16, QStringLiteral("Could not create socket")},
        {17, QStringLiteral("Could not resolve host")},
        {18, QStringLiteral("Connected but server sent back bad response")},
        {19, QStringLiteral("Could not create thread")},
        {20, QStringLiteral("Cancelled as a result of calling the Cancel() method")},
        {21, QStringLiteral("The operation timed-out while the host was being resolved")},
        {22, QStringLiteral("The operation timed-out while connecting")},
        {24, QStringLiteral("ESMTP Authentication failed")},
        {25, QStringLiteral("The selected ESMTP Authentication mode is not supported by the server")},
        {26, QStringLiteral("ESMTP Authentication protocol error")},
        {27, QStringLiteral("Socket Timeout Error")},
        {15000, QStringLiteral("Error in opening Attach file")},
        {15001, QStringLiteral("Error in reading Attach file")},
        {15002, QStringLiteral("Error in opening BodyText file")},
        {15003, QStringLiteral("Error in reading BodyText file")},
        {15004, QStringLiteral("Server was busy")},
        {15100, QStringLiteral("IdEmail non impostato")},
        {15101, QStringLiteral("MailServer non impostato")},
        {15102, QStringLiteral("Nessun destinatario impostato")},
        {15104, QStringLiteral("From non impostato")},
        {15105, QStringLiteral("FromAddr non impostato")},
        {15106, QStringLiteral("Invalid paramter")},
        {15107, QStringLiteral("Exception was thrown during parsing")},
    };
    // value returns the default without adding anything to the table. For example, 22 finds the
    // text about the time-out while connecting, whereas 1, 13, 14, 23 and 15103 have no row and
    // give the unknown error text, as does a negative code.
    return testi.value(codice, QStringLiteral("An unknown error has occurred"));
}
