/*
 * Lists, reads and changes the entry files in one folder, which is consulted afresh on each call.
 * Modello writes the fixed text and Leggi recognises it by taking the fields out, building the
 * text again and comparing. Modifica relies on that to leave foreign files alone, and Rinomina to
 * choose between rewriting and moving. Crea, Modifica and the rewriting rename share scrivi, which
 * checks the data before it touches the disk.
 */
#include "platform/dialup/RubricaPpp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const QByteArray intestazione = "# Velmora dial-up entry\n";

QList<QByteArray> Righe(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // At most 64 KiB are read, which bounds the memory a huge file can take. A final line feed
    // gives an empty last element, so join gives back the same text.
    return file.read(64 * 1024).split('\n');
}

QString SenzaVirgolette(QString valore)
{
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) && valore.endsWith(QLatin1Char('"')))
        return valore.mid(1, valore.size() - 2);
    return valore;
}

} // namespace

RubricaPpp::RubricaPpp(QString cartellaVoci) : m_cartella(std::move(cartellaVoci)) {}

QString RubricaPpp::percorso(const QString& nome) const
{
    return m_cartella + QLatin1Char('/') + nome;
}

QStringList RubricaPpp::Elenco() const
{
    QStringList nomi;
    const QFileInfoList voci = QDir(m_cartella).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& voce : voci) {
        if (NomeVoceValido(voce.fileName()))
            nomi << voce.fileName();
    }
    return nomi;
}

bool RubricaPpp::Esiste(const QString& nome) const
{
    if (!NomeVoceValido(nome))
        return false;
    const QFileInfo voce(percorso(nome));
    // isFile follows links, so the second test is needed to agree with Elenco, which leaves links
    // out.
    return voce.isFile() && !voce.isSymLink();
}

QString RubricaPpp::Utente(const QString& nome) const
{
    if (!Esiste(nome))
        return {};
    for (const QByteArray& riga : Righe(percorso(nome))) {
        const QStringList parti = QString::fromUtf8(riga).trimmed().split(QRegularExpression(QStringLiteral("\\s+")));
        // The first "user" line wins, and the option must be a whole word: "usehostname" does not
        // match.
        if (parti.size() >= 2 && parti[0] == QLatin1String("user"))
            return SenzaVirgolette(parti[1]);
    }
    return {};
}

QByteArray RubricaPpp::Modello(const DatiVoce& dati)
{
    QByteArray testo = intestazione;
    testo += "linkname " + dati.Nome.toUtf8() + '\n';
    testo += "plugin passwordfd.so\n";
    testo += "noauth\n";
    testo += "defaultroute\n";
    testo += dati.Dispositivo.toUtf8() + '\n';
    testo += dati.Velocita.toUtf8() + '\n';
    testo += "connect \"/usr/sbin/chat -v ABORT BUSY ABORT 'NO CARRIER' ABORT 'NO DIALTONE' '' ATZ OK ATDT"
             + dati.Numero.toUtf8() + " CONNECT ''\"\n";
    return testo;
}

std::optional<DatiVoce> RubricaPpp::Leggi(const QString& nome) const
{
    if (!Esiste(nome))
        return std::nullopt;
    const QList<QByteArray> righe = Righe(percorso(nome));
    // Split removed the line feed that the header constant includes, so it is put back to compare.
    // The size test protects the access to index 7 below.
    if (righe.isEmpty() || righe[0] + '\n' != intestazione || righe.size() < 8)
        return std::nullopt;
    DatiVoce dati;
    dati.Nome = nome;
    dati.Dispositivo = QString::fromUtf8(righe[5]);
    dati.Velocita = QString::fromUtf8(righe[6]);
    static const QRegularExpression numero(QStringLiteral(" ATDT([^ ]*) CONNECT "));
    // Without a match the capture is empty, and Controlla then refuses the empty number.
    dati.Numero = numero.match(QString::fromUtf8(righe[7])).captured(1);
    // Only what our template would write again is ours.
    if (!dati.Controlla().isEmpty() || Modello(dati) != righe.join('\n'))
        return std::nullopt;
    return dati;
}

QString RubricaPpp::scrivi(const DatiVoce& dati) const
{
    if (const QString motivo = dati.Controlla(); !motivo.isEmpty())
        return motivo;
    // The old entry stays whole until commit renames the new file over it, so pppd cannot read a
    // half-written one.
    QSaveFile file(percorso(dati.Nome));
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot Write The Entry: ") + file.errorString();
    file.write(Modello(dati));
    // commit also fails when an earlier write did, so the result of write needs no check of its
    // own.
    if (!file.commit())
        return QStringLiteral("Cannot Write The Entry: ") + file.errorString();
    return {};
}

QString RubricaPpp::Crea(const DatiVoce& dati) const
{
    // This also counts folders and links to existing files, which Esiste would report as absent.
    if (QFileInfo::exists(percorso(dati.Nome)))
        return QStringLiteral("The Entry Exists Already");
    return scrivi(dati);
}

QString RubricaPpp::Modifica(const DatiVoce& dati) const
{
    if (!Leggi(dati.Nome))
        return QStringLiteral("Not An Entry Of This Program");
    return scrivi(dati);
}

QString RubricaPpp::Elimina(const QString& nome) const
{
    if (!Esiste(nome))
        return QStringLiteral("The Entry Does Not Exist");
    QFile file(percorso(nome));
    if (!file.remove())
        return QStringLiteral("Cannot Delete The Entry: ") + file.errorString();
    return {};
}

QString RubricaPpp::Rinomina(const QString& nome, const QString& nuovoNome) const
{
    if (!Esiste(nome))
        return QStringLiteral("The Entry Does Not Exist");
    if (!NomeVoceValido(nuovoNome) || nuovoNome.contains(QLatin1Char('+')))
        return QStringLiteral("Entry Name Not Valid");
    if (QFileInfo::exists(percorso(nuovoNome)))
        return QStringLiteral("The Entry Exists Already");
    // Our entries name their link after themselves, so the new file is written from the template.
    if (std::optional<DatiVoce> dati = Leggi(nome)) {
        // The name must change before scrivi, as it sets both the file's path and the linkname
        // line.
        dati->Nome = nuovoNome;
        if (const QString motivo = scrivi(*dati); !motivo.isEmpty())
            return motivo;
        // The old file goes last, so a failed write leaves the entry under its old name.
        return Elimina(nome);
    }
    // A foreign entry is moved with its content untouched. QFile::rename does not overwrite an
    // existing target.
    QFile file(percorso(nome));
    if (!file.rename(percorso(nuovoNome)))
        return QStringLiteral("Cannot Rename The Entry: ") + file.errorString();
    return {};
}
