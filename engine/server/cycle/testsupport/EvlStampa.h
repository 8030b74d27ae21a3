/*
 * Builds a print document as bytes in memory and prepares the folder that an engine under test
 * works in. PreparaCartella comes first in a test: it redirects the per-user settings and returns
 * the working folder's path, which the test then gives to its engine. Documento reads and writes
 * no file: it returns the text from [INIZIODOCUMENTO] to [FINEDOCUMENTO], and the caller decides
 * where to put it. The two methods share no state, but the redirection is process-wide and
 * outlasts the call.
 */
#pragma once

// ".evl" print documents for the tests of the print road.

#include "common/Cp1252.h"
#include "common/testsupport/CartellaTemporanea.h"

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>

class EvlStampa {
public:
    // The per-user settings kept in the test's folder and the working folder "lavoro" in it, made; its path.
    static QString PreparaCartella(const CartellaTemporanea& cartella)
    {
        // Both formats are redirected, so a QSettings opened as native or as INI gets the same
        // root. Only objects built afterwards follow the new path, so this must run before the
        // engine opens its settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, cartella.file(QStringLiteral("impostazioni")));
        QDir(cartella.path()).mkpath(QStringLiteral("lavoro"));
        return cartella.file(QStringLiteral("lavoro"));
    }

    // A print document of version 1.0.4; a direct one ends with a form feed and one blank line.
    static QByteArray Documento(const QString& id, const QString& descrizione, const QString& stampante, bool diretta,
                                const QByteArray& corpo, int copie = 1)
    {
        QByteArray evl = "[INIZIODOCUMENTO]\r\n[FormatoDocumento]=2\r\n[VersioneFileDocumento]=1.0.4\r\n";
        evl += "[IDDocumento]=" + id.toLatin1() + "\r\n[DataDocumento]=16/12/2026\r\n";
        // The description is encoded as Windows-1252 and may hold a euro sign; the id and printer
        // name go through Latin-1, which has no byte for it.
        evl += "[DescrizioneDocumento]=" + Cp1252::encode(descrizione) + "\r\n";
        evl += "[PrioritaDocumento]=3\r\n[SiglaClienteDocumento]=ROSSI\r\n[CodiceDittaDocumento]=01\r\n"
               "[CodiceSuddivisioneDocumento]=MI\r\n[UtenteDocumento]=mario\r\n"
               "[IndirizzoNotificaDocumento]=mario@esempio.it\r\n[CodiceIntestatarioDocumento]=C001\r\n"
               "[RagSocIntestatarioDocumento]=Rossi S.p.A.\r\n[LinguaDocumento]=IT\r\n"
               "[InizioCatalogoDocumento]\r\n[Grassetto]=27;69;0;0;0;0;0;27;70;0;0;0;0;0;\r\n"
               "[Compresso]=15;0;0;0;0;0;0;18;0;0;0;0;0;0;\r\n[Doppio]=27;119;49;0;0;0;0;27;119;48;0;0;0;0;\r\n"
               "[Ripassa]=27;71;0;0;0;0;0;27;72;0;0;0;0;0;\r\n[Dodicesimi]=27;77;0;0;0;0;0;27;80;0;0;0;0;0;\r\n"
               "[LetterQuality]=27;120;49;0;0;0;0;27;120;48;0;0;0;0;\r\n"
               "[Sottolineato]=27;45;49;0;0;0;0;27;45;48;0;0;0;0;\r\n[Custom-A]=27;52;0;0;0;0;0;27;53;0;0;0;0;0;\r\n"
               "[Custom-B]=27;67;0;0;0;0;0;27;68;0;0;0;0;0;\r\n[Custom-C]=27;83;0;0;0;0;0;27;84;0;0;0;0;0;\r\n"
               "[CatalogoEbcdic]=N\r\n[FineCatalogoDocumento]\r\n"
               "[IPDelPCDelDocumento]=127.0.0.1\r\n[AnteprimaDocumento]=N\r\n[InizioDatiStampa]\r\n";
        evl += "[NomeStampante]=" + stampante.toLatin1() + "\r\n[NumeroCopie]=" + QByteArray::number(copie)
               + "\r\n[StampareBanner]=N\r\n"
                 "[DimensioneStampa]=1\r\n[OrientamentoStampa]=1\r\n[BinStampante]=7\r\n";
        // The QByteArray wrapper makes the + a concatenation, since two plain literals cannot be
        // added. With diretta true the four values from here on are S, S, N and 1; with false they
        // are N, N, N and 0.
        evl += QByteArray("[StampaDiretta]=") + (diretta ? "S" : "N") + "\r\n";
        evl += QByteArray("[StampaDirettaFinePagina]=") + (diretta ? "S" : "N") + "\r\n";
        evl += QByteArray("[StampaDirettaFoglioBianco]=N\r\n[StampaDirettaRigheBianche]=") + (diretta ? "1" : "0")
               + "\r\n[StampaFronteRetro]=1\r\n[InizioCorpoDocumento]\r\n";
        // The body goes in as given, with no line end added: a corpo of "abc" yields
        // "abc[FineCorpoDocumento]" on one line, so the caller ends its last line with CR LF.
        evl += corpo + "[FineCorpoDocumento]\r\n[FINEDOCUMENTO]\r\n";
        return evl;
    }
};
