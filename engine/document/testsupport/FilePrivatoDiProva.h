/*
 * Builds import files in memory for tests. A static maker starts from the common lines, adds those
 * of its channel and closes with the two body sections; the test may then replace a value and
 * finally takes the encoded bytes. The lines stay in the order of the calls, since nothing sorts
 * or checks them. The chained methods change the object itself and return a reference to it, so a
 * result chained on a temporary has to be copied if it is used after that statement.
 */
#pragma once

#include "common/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Private import files as the import writes them, for the filing tests: label-value lines, then the two body
// sections. Values are given as they stand in the file ("\"text\"", "5", "#2026-03-14#").
class FilePrivatoDiProva {
public:
    // The value goes in unquoted and unchecked, which lets a test write a wrong type or a
    // malformed date on purpose.
    FilePrivatoDiProva& valore(const QString& etichetta, const QString& grezzo)
    {
        m_righe.append(QStringLiteral("\"%1\",%2").arg(etichetta, grezzo));
        return *this;
    }
    FilePrivatoDiProva& testo(const QString& etichetta, const QString& valore)
    {
        // The parameter hides the method of the same name, hence this->. Quotes inside the text
        // are not doubled, so a text containing one gives a malformed line.
        return this->valore(etichetta, QStringLiteral("\"%1\"").arg(valore));
    }
    // The text of the first line of that label replaced.
    FilePrivatoDiProva& sostituisci(const QString& etichetta, const QString& valore)
    {
        // The closing quote and comma belong to the prefix, so looking for "Riga 1" does not stop
        // at "Riga 10".
        const QString inizio = QStringLiteral("\"%1\",").arg(etichetta);
        for (QString& riga : m_righe)
            if (riga.startsWith(inizio)) {
                // The new value is written in quotes even where the line held a number, which
                // turns the field into text.
                riga = inizio + QStringLiteral("\"%1\"").arg(valore);
                // Only the first match changes. Both bodies use the labels Inizio, Riga 1 and
                // Fine, so only those of the original body can be reached this way. A label that
                // is not found changes nothing and gives no error.
                break;
            }
        return *this;
    }
    // Lines are numbered from 1 again in each section: two texts give Inizio, Riga 1, Riga 2 and
    // Fine. An empty list leaves just the opening and the closing line.
    FilePrivatoDiProva& sezione(const QString& apertura, const QStringList& righe, const QString& chiusura)
    {
        testo(QStringLiteral("Inizio"), apertura);
        for (qsizetype i = 0; i < righe.size(); ++i)
            testo(QStringLiteral("Riga %1").arg(i + 1), righe.at(i));
        return testo(QStringLiteral("Fine"), chiusura);
    }
    // The last line gets its line ending too, which join alone would not add.
    QByteArray bytes() const { return Cp1252::encode(m_righe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

    // The thirteen common lines.
    static FilePrivatoDiProva Comune(int tipo, const QString& id, const QString& priorita = QStringLiteral("5"))
    {
        // The priority is passed on as it stands, so a caller can give a number out of range or a
        // quoted text; the other arguments are a number and a text that gets its quotes here.
        FilePrivatoDiProva f;
        f.valore(QStringLiteral("Tipo documento"), QString::number(tipo))
            .testo(QStringLiteral("Id documento"), id)
            .valore(QStringLiteral("Data documento"), QStringLiteral("#2026-03-14 10:20:30#"))
            .testo(QStringLiteral("Descrizione"), QStringLiteral("Documento ") + id)
            .valore(QStringLiteral("Priorita"), priorita)
            .testo(QStringLiteral("Sigla cliente"), QStringLiteral("ABC"))
            .testo(QStringLiteral("Codice ditta"), QStringLiteral("D01"))
            .testo(QStringLiteral("Codice suddivisione"), QStringLiteral("S1"))
            .testo(QStringLiteral("Utente"), QStringLiteral("mrossi"))
            .testo(QStringLiteral("Indirizzo notifica"), QStringLiteral("notifiche@example.com"))
            .testo(QStringLiteral("Codice intestatario"), QStringLiteral("C42"))
            .testo(QStringLiteral("Ragione sociale"), QStringLiteral("Rossi SRL"))
            .valore(QStringLiteral("Lingua"), QStringLiteral("1"));
        return f;
    }

    // Thirteen common lines, 23 of the fax and eight of the bodies make 44. The two hours are
    // written differently on purpose of variety, 8.30 without a leading zero and 18:00 with a
    // colon.
    static FilePrivatoDiProva Fax(const QString& id, const QString& numero = QStringLiteral("555123"))
    {
        FilePrivatoDiProva f = Comune(1, id);
        f.testo(QStringLiteral("Prefisso internazionale"), QStringLiteral("0039"))
            .testo(QStringLiteral("Prefisso locale"), QStringLiteral("051"))
            .testo(QStringLiteral("Numero"), numero)
            .testo(QStringLiteral("Destinatario"), QStringLiteral("Mario Bianchi"))
            .testo(QStringLiteral("Societa"), QStringLiteral("Bianchi SRL"))
            .testo(QStringLiteral("Oggetto"), QStringLiteral("Ordine"))
            .testo(QStringLiteral("Mittente"), QStringLiteral("Vendite"))
            .testo(QStringLiteral("Ora inizio"), QStringLiteral("8.30"))
            .testo(QStringLiteral("Ora fine"), QStringLiteral("18:00"))
            .valore(QStringLiteral("Stampare cedolino"), QStringLiteral("1"))
            .testo(QStringLiteral("Stampante cedolino"), QStringLiteral("Ricevute"))
            .valore(QStringLiteral("Frontespizio"), QStringLiteral("0"));
        for (int i = 0; i < 10; ++i)
            f.testo(QStringLiteral("Nota %1").arg(i), QStringLiteral("Nota %1").arg(i));
        f.testo(QStringLiteral("Email"), QStringLiteral("mario@example.com"));
        return f.corpi();
    }

    // Eleven lines follow the common ones, 32 in all with the bodies. Apart from the printer's
    // name they are bare numbers.
    static FilePrivatoDiProva Stampa(const QString& id, const QString& stampante = QStringLiteral("Ufficio"))
    {
        FilePrivatoDiProva f = Comune(2, id);
        f.testo(QStringLiteral("Stampante"), stampante)
            .valore(QStringLiteral("Copie"), QStringLiteral("2"))
            .valore(QStringLiteral("Banner"), QStringLiteral("1"))
            .valore(QStringLiteral("Dimensione"), QStringLiteral("1"))
            .valore(QStringLiteral("Orientamento"), QStringLiteral("2"))
            .valore(QStringLiteral("Bin"), QStringLiteral("7"))
            .valore(QStringLiteral("Diretta"), QStringLiteral("0"))
            .valore(QStringLiteral("Fine pagina"), QStringLiteral("1"))
            .valore(QStringLiteral("Foglio bianco"), QStringLiteral("0"))
            .valore(QStringLiteral("Righe bianche"), QStringLiteral("3"))
            .valore(QStringLiteral("Fronte retro"), QStringLiteral("2"));
        return f.corpi();
    }

    // 45 lines in all. The type can be chosen; left out, it is 2, the same number that Stampa
    // writes.
    static FilePrivatoDiProva Email(const QString& id, int tipo = 2)
    {
        FilePrivatoDiProva f = Comune(tipo, id);
        f.testo(QStringLiteral("Server"), QStringLiteral("smtp.example.com"))
            .testo(QStringLiteral("From"), QStringLiteral("Velmora"))
            .testo(QStringLiteral("FromAddr"), QStringLiteral("velmora@example.com"))
            .testo(QStringLiteral("ReplyTo"), QStringLiteral("risposte@example.com"))
            .testo(QStringLiteral("SendTo"), QStringLiteral("Anna+Bruno"))
            .testo(QStringLiteral("SendToAddr"), QStringLiteral("anna@example.com+bruno@example.com"))
            .testo(QStringLiteral("CC"), QString())
            .testo(QStringLiteral("CCAddr"), QString())
            .testo(QStringLiteral("BCC"), QString())
            .testo(QStringLiteral("BCCAddr"), QString())
            .testo(QStringLiteral("Subject"), QStringLiteral("Estratto conto"))
            .valore(QStringLiteral("SendToSender"), QStringLiteral("1"))
            .testo(QStringLiteral("Account"), QStringLiteral("velmora"))
            .testo(QStringLiteral("Password"), QStringLiteral("s3greta!"));
        // Ten text lines are written in any case: 0 and 1 hold text, the other eight an empty one,
        // so the number of lines does not depend on the content.
        for (int i = 0; i < 10; ++i)
            f.testo(QStringLiteral("Rigo %1").arg(i), i < 2 ? QStringLiteral("Riga %1").arg(i) : QString());
        return f.corpi();
    }

    // Has to come last, after the channel's lines. The two bodies differ only in the final mark of
    // their second line, OAS against OAN, which lets a test tell which section a text came from.
    FilePrivatoDiProva& corpi()
    {
        sezione(QStringLiteral("[InizioFormatoOriginale]"),
                {QStringLiteral("[%$F01]Gentile cliente^"), QStringLiteral("riga due [%$OAS]")},
                QStringLiteral("[FineFormatoOriginale]"));
        return sezione(QStringLiteral("[InizioFormatoImmagine]"),
                       {QStringLiteral("[%$F01]Gentile cliente^"), QStringLiteral("riga due [%$OAN]")},
                       QStringLiteral("[FineFormatoImmagine]"));
    }

private:
    QStringList m_righe;
};
