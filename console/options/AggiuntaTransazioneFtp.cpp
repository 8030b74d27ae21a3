/*
 * Checks the texts typed for an FTP transaction and fills in what was left out. Controlla splits
 * the host and PC texts at their last "/", tests them in a fixed order and returns at the first
 * failure through Rifiuto; otherwise it completes the destination from the source's file name. No
 * state is kept between calls; the one effect outside the result is the folder a receive makes on
 * disk.
 */
#include "console/options/AggiuntaTransazioneFtp.h"

#include "common/Italiano.h"

#include <QDir>
#include <QFileInfo>

namespace AggiuntaTransazioneFtp {

namespace {

struct Parti {
    QString cartella;
    QString nome;
};

// Host text: the folder up to and including its last "/".
Parti DividiHost(const QString& host)
{
    // Without a "/" barra is -1, so "listino.txt" gives an empty folder and the whole text as
    // name; "/dati/a" gives "/dati/" and "a".
    const qsizetype barra = host.lastIndexOf(u'/');
    return {host.left(barra + 1), host.mid(barra + 1)};
}

// PC text: the folder before its last "/" ("/" itself for a file of the root).
Parti DividiPc(const QString& pc)
{
    const qsizetype barra = pc.lastIndexOf(u'/');
    // left(-1) would return the whole text, so a bare name would pass for a folder too.
    if (barra < 0)
        return {QString(), pc};
    return {barra == 0 ? QStringLiteral("/") : pc.left(barra), pc.mid(barra + 1)};
}

QString Unisci(const QString& cartella, const QString& nome)
{
    // The test keeps "/" and "a" from becoming "//a"; an empty name gives the folder with its
    // closing "/".
    return cartella.endsWith(u'/') ? cartella + nome : cartella + u'/' + nome;
}

// A quote or a control character would end its field or record in the list file.
bool Ammesso(const QString& testo)
{
    for (const QChar c : testo)
        if (c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

Esito Rifiuto(const char* messaggio, QMessageBox::Icon icona, Fuoco fuoco, const QString& host, const QString& pc)
{
    Esito esito;
    esito.messaggio = QString::fromUtf8(messaggio);
    esito.icona = icona;
    esito.fuoco = fuoco;
    esito.host = host;
    esito.pc = pc;
    return esito;
}

} // namespace

QString CartellaEspansa(const QString& cartellaPc, const QString& cartellaProgramma)
{
    // Only the first six characters are replaced: "<path>/Arrivi" with program folder "/p" gives
    // "/p/Arrivi".
    if (cartellaPc.left(6).compare(QLatin1String("<PATH>"), Qt::CaseInsensitive) == 0)
        return cartellaProgramma + cartellaPc.mid(6);
    return cartellaPc;
}

Esito Controlla(int direzione, const QString& hostDigitato, const QString& pcDigitato, const QString& cartellaProgramma)
{
    using I = QMessageBox::Icon;
    QString host = hostDigitato;
    QString pc = pcDigitato;
    if (direzione < 0)
        return Rifiuto("Selezionare il tipo di transazione da effettuare", I::Information, Fuoco::Verso, host, pc);
    if (Italiano::Trim(host).isEmpty())
        return Rifiuto("Specificare il nome del file sull'host", I::Information, Fuoco::FileHost, host, pc);
    if (Italiano::Trim(pc).isEmpty())
        return Rifiuto("Specificare il nome del file sul PC", I::Information, Fuoco::FilePc, host, pc);
    if (!Ammesso(host))
        return Rifiuto("Carattere non ammesso nel nome del file", I::Warning, Fuoco::FileHost, host, pc);
    if (!Ammesso(pc))
        return Rifiuto("Carattere non ammesso nel nome del file", I::Warning, Fuoco::FilePc, host, pc);
    // Done after the first refusals, which hand the host text back as typed; the later ones return
    // it with "/".
    host.replace(u'\\', u'/');
    const Parti h = DividiHost(host);
    const Parti p = DividiPc(pc);
    // The expanded folder serves the disk checks only; pc keeps its "<PATH>" in the result.
    const QString suDisco = CartellaEspansa(p.cartella, cartellaProgramma);
    if (direzione == 0) {
        if (h.cartella.isEmpty())
            return Rifiuto("Specificare il percorso del file sull'Host", I::Warning, Fuoco::FileHost, host, pc);
        if (h.nome.isEmpty())
            return Rifiuto("Specificare il nome del file sull'Host", I::Warning, Fuoco::FileHost, host, pc);
        if (p.cartella.isEmpty())
            return Rifiuto("Il percorso per il file sul PC è mancante", I::Warning, Fuoco::FilePc, host, pc);
        // one level is created; what is there afterwards must be a folder the files can be written into
        QDir().mkdir(suDisco);
        // mkdir also returns false for a folder that already exists, so the disk is asked instead
        // of its result.
        const QFileInfo cartella(suDisco);
        if (!cartella.isDir() || !cartella.isWritable())
            return Rifiuto("Il percorso digitato per il file sul PC non è un percorso valido", I::Warning,
                           Fuoco::FilePc, host, pc);
        // Many files cannot share one name, so with a "*" a PC name typed is dropped: "/a/x"
        // becomes "/a/".
        if (host.contains(u'*'))
            pc = Unisci(p.cartella, QString());
        else if (p.nome.isEmpty())
            pc = Unisci(p.cartella, h.nome);
    } else {
        if (p.nome.isEmpty())
            return Rifiuto("Specificare il nome del file sul PC", I::Warning, Fuoco::FilePc, host, pc);
        // Only the folder must exist; the file itself is not looked for.
        if (p.cartella.isEmpty() || !QFileInfo(suDisco).isDir())
            return Rifiuto("Il percorso digitato per il file sul PC non è un percorso esistente", I::Warning,
                           Fuoco::FilePc, host, pc);
        if (h.cartella.isEmpty())
            return Rifiuto("Specificare il percorso del file sull'Host", I::Warning, Fuoco::FileHost, host, pc);
        if (pc.contains(u'*'))
            host = h.cartella;
        else if (h.nome.isEmpty())
            host = h.cartella + p.nome;
    }
    Esito esito;
    esito.aggiunta = true;
    esito.host = host;
    esito.pc = pc;
    return esito;
}

} // namespace AggiuntaTransazioneFtp
