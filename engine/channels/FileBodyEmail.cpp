/*
 * Finds a customer's email signature files and builds the text body of a document's email on disk.
 * FileFirma does the search for the header, foot and HTML lookups, which differ in extension and
 * log texts. CreaFileBody joins header, text lines and foot, writes them to a file named after the
 * document and keeps its path in m_bodyTextFile. The HTML file is looked up separately and takes
 * no part in that body.
 */
#include "engine/channels/CDatiEmail.h"

#include "common/Cp1252.h"
#include "common/MergeFile.h"
#include "common/Percorsi.h"
#include "common/VelmoraError.h"
#include "engine/document/Comuni.h"
#include "engine/document/MotoreDocumenti.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Without a document, or with one not linked to an engine, the line is dropped, so callers may log
// before checking either. The shared pointer keeps the engine alive during the call.
void Log(const ObjDocumento* documento, const QString& testo, LogTipiEventi tipo)
{
    if (const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr)
        motore->EventoLog(testo, tipo);
}

// The path of a signature file when it is a plain name of an existing file in the folder.
QString Esistente(const QString& cartella, const QString& nome)
{
    // The name is built from document data, so one that is not a plain file name is refused before
    // it is joined to the folder.
    if (!Percorsi::NomeSemplice(nome))
        return QString();
    const QString percorso = cartella + u'/' + nome;
    return QFileInfo(percorso).isFile() ? percorso : QString();
}

} // namespace

// The name is customer code, company code, language word and extension: "ABC", "01", French and
// ".hbe" give "ABC01Francese.hbe". If that file is missing, "ABC01Italiano.hbe" is tried. An empty
// result means no file was found; the caller goes on without it.
QString CDatiEmail::FileFirma(const QString& routine, const QString& estensione, const QString& m1, const QString& m2) const
{
    const ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    Log(documento, routine + QStringLiteral("> Entra"), lgmInformazione);
    QString risultato;
    // The folder is non-empty only with an engine, which needs a document; the branch below that
    // dereferences documento relies on this.
    const QString cartella = motore ? motore->PercorsoApplicazione() + QStringLiteral("/FirmeEmail") : QString();
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        Log(documento, routine + QStringLiteral("> Impossibile trovare la cartella delle firme email."), lgmErrore);
    else {
        const QString radice = documento->SiglaClienteDocumento() + documento->CodiceDittaDocumento();
        const QString parola = Comuni::ParolaLingua(documento->LinguaDocumento());
        // A language without a word gives an empty name instead of one that lacks its language
        // part.
        const QString nome = parola.isEmpty() ? QString() : radice + parola + estensione;
        risultato = Esistente(cartella, nome);
        if (risultato.isEmpty()) {
            // For an Italian document the fallback would be the same name again, so one warning
            // ends the search.
            if (documento->LinguaDocumento() == vlldItaliano)
                Log(documento, m1 + nome + QStringLiteral("'."), lgmAvviso);
            else {
                // m1 leaves a quote open before the name; m2 closes it and announces the Italian
                // attempt.
                Log(documento, m1 + nome + m2, lgmAvviso);
                const QString italiano = radice + QStringLiteral("Italiano") + estensione;
                risultato = Esistente(cartella, italiano);
                if (risultato.isEmpty())
                    Log(documento, m1 + italiano + QStringLiteral("'."), lgmAvviso);
            }
        }
    }
    Log(documento, routine + QStringLiteral("> Esce"), lgmInformazione);
    return risultato;
}

QString CDatiEmail::HeaderFileBody() const
{
    return FileFirma(QStringLiteral("HeaderFileBody"), QStringLiteral(".hbe"),
                     QStringLiteral("HeaderFileBody> Impossibile trovare l'intestazione '"),
                     QStringLiteral("'. Procedo all'invio dell'intestazione in italiano"));
}

QString CDatiEmail::FootFileBody() const
{
    return FileFirma(QStringLiteral("FootFileBody"), QStringLiteral(".fbe"), QStringLiteral("FootFileBody> Impossibile trovare il piede '"),
                     QStringLiteral("'. Procedo all'invio del piede in italiano"));
}

QString CDatiEmail::HtmlFileBody() const
{
    return FileFirma(QStringLiteral("HtmlFileBody"), QStringLiteral(".html"), QStringLiteral("HtmlFileBody> Impossibile trovare il corpo '"),
                     QStringLiteral("'. Procedo all'invio file body html in italiano"));
}

// Rebuilds the body file from scratch on each call. A missing folder is a warning in both logs,
// while an unreadable signature or a failed write is raised as an error.
void CDatiEmail::CreaFileBody()
{
    ObjDocumento* documento = Container_ObjDocumento();
    Log(documento, QStringLiteral("CreaFileBody> Entra"), lgmInformazione);
    const std::shared_ptr<MotoreDocumenti> motore = documento ? MotoreDi(*documento) : nullptr;
    const QString cartella =
        motore ? motore->PercorsoApplicazione() + QStringLiteral("/FileDocumenti/FileBodyEmail") : QString();
    const QString file = documento ? documento->FileDiServizio(QStringLiteral("FileDocumenti/FileBodyEmail"),
                                                               documento->IdDocumento() + QStringLiteral(".bdy"))
                                   : QString();
    // An empty service path is treated like a missing folder, so nothing is written under an
    // incomplete name.
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir() || file.isEmpty()) {
        const QString testo = QStringLiteral("CreaFileBody> Impossibile creare il file del testo dell'email. Il percorso '")
            + cartella + QStringLiteral("' non esiste");
        Log(documento, testo, lgmAvviso);
        if (documento)
            documento->EventoLogDocumento(testo, lgmAvviso);
        // The path of an earlier body is cleared, or the email could go out with old text.
        m_bodyTextFile.clear();
    } else {
        QByteArray corpo;
        auto copia = [&corpo](const QString& origine) {
            if (origine.isEmpty())
                return;
            QFile firma(origine);
            if (!firma.open(QIODevice::ReadOnly))
                GeneraErrore(53, NomeMotore(), QStringLiteral("Impossibile trovare il file '") + origine + u'\'');
            // The signature's bytes are taken as they are, without re-encoding; only line ends are
            // adjusted, so the file must already be in the code page used for the text lines.
            corpo += RigheConCrLf(firma.readAll());
        };
        copia(HeaderFileBody());
        // Empty lines are written too, so unused positions still show as blank lines in the email.
        for (const QString& riga : m_rigoTestoEmail)
            corpo += Cp1252::encode(riga) + "\r\n";
        copia(FootFileBody());
        // written whole under a work name and renamed, so a reader never sees half a body
        if (!Percorsi::ScriviAtomico(file, corpo))
            GeneraErrore(75, NomeMotore(), QStringLiteral("Errore di accesso al file '") + file + u'\'');
        // Recorded after the write step, so the path refers to a complete file.
        m_bodyTextFile = file;
    }
    Log(documento, QStringLiteral("CreaFileBody> Esce"), lgmInformazione);
}
