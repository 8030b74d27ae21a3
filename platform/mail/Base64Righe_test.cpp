/*
 * Checks line lengths and breaks, and compares the text without its breaks with Qt's own base64.
 */
#include "platform/mail/Base64Righe.h"

#include <QList>
#include <gtest/gtest.h>

TEST(Base64Righe, RigheDi76CaratteriComeIlCodificatoreDiLibcurl)
{
    // around the end of a line (57 bytes) and of a group, and a length that pads
    for (const int dimensione : {0, 1, 2, 3, 56, 57, 58, 113, 114, 115, 1000}) {
        SCOPED_TRACE(dimensione);
        QByteArray dati(dimensione, Qt::Uninitialized);
        for (int i = 0; i < dimensione; ++i)
            dati[i] = char(i * 37 + 11);
        const QByteArray testo = Base64Righe(dati);
        const QList<QByteArray> righe = testo.split('\n');
        for (qsizetype r = 0; r + 1 < righe.size(); ++r) {
            // Splitting at the line feed leaves the carriage return: 76 characters and one more.
            EXPECT_EQ(righe[r].size(), 77);
            EXPECT_TRUE(righe[r].endsWith('\r'));
        }
        // Holds also at 57 and 114 bytes, where the last line is exactly full.
        EXPECT_FALSE(testo.endsWith("\r\n"));
        EXPECT_LE(righe.last().size(), 76);
        EXPECT_EQ(QByteArray(testo).replace("\r\n", ""), dati.toBase64());
    }
}
