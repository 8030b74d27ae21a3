/*
 * Builds the About window, whose text is one version line for each input format, component and
 * database. VersioniDll() collects the versions from the engine, the log, the database and a few
 * objects created just to be asked, and passes each through RigaVersione(); the constructor shows
 * the result read-only. VersioniDll() needs mobjVelmora to be set, while mobjLog and mobjDb97 may
 * be null.
 */
#include "console/mainwindow/frmInformazioni.h"

#include "components/ftpclient/ObjFTPClientServer.h"
#include "components/jet/CJet351.h"
#include "components/log/ObjLogs.h"
#include "components/setup/ObjVlSetup.h"
#include "console/startup/Comuni.h"
#include "platform/widgets/CentraForm.h"
#include "engine/server/ObjVelmora.h"

#include <QVBoxLayout>
#include <curl/curl.h>

namespace {

// The outside FTP client of the connection tests is libcurl here.
QString VersioneVarcolo()
{
    // Asks the libcurl loaded at run time, whose version can differ from that of the headers
    // compiled against.
    return QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version);
}

} // namespace

QString frmInformazioni::RigaVersione(const QString& nome, const QString& versione)
{
    QString riempito = nome;
    // The blank is added before the fill: Velcore (7 characters) becomes 8 with the blank and then
    // gets 12 underscores. A 19-character name gets the blank alone; one of 20 or more is left
    // whole and not cut.
    if (riempito.size() < 20)
        riempito = (riempito + QLatin1Char(' ')).leftJustified(20, QLatin1Char('_'));
    return riempito + QStringLiteral(" Versione: ") + versione;
}

QString frmInformazioni::VersioniDll()
{
    ObjVelmora* engine = mobjVelmora;
    const ObjFTPClientServer travasio;
    const QString fine = QStringLiteral("\r\n");
    QString testo;
    testo += QStringLiteral("------------ Versioni file .evl ------------") + fine;
    testo += RigaVersione(QStringLiteral("Evl Tipo Stampa"), engine->VersioneEvlTipoStampa()) + fine;
    testo += RigaVersione(QStringLiteral("Evl Tipo Fax"), engine->VersioneEvlTipoFax()) + fine;
    testo += RigaVersione(QStringLiteral("Evl Tipo Email"), engine->VersioneEvlTipoEmail()) + fine;
    testo += fine;
    testo += QStringLiteral("-------------- Versioni  .dll --------------") + fine;
    // The lines come out in the order of this table. A missing log or database keeps its line,
    // with nothing after the label.
    const std::pair<const char*, QString> componenti[] = {
        {"Velcore", engine->Versione()},
        {"Travasio", travasio.Versione()},
        {"Varcolo", VersioneVarcolo()},
        {"Diarel", mobjLog ? mobjLog->Versione() : QString()},
        {"Fogliano", engine->VersionePrintDirect()},
        {"Rulmo", engine->VersioneRulmo()},
        {"Sentrino", engine->VersioneStatusPrinter()},
        {"Telvino", engine->VersioneFaxModem()},
        {"Postrel", engine->VersioneEmailServer()},
        {"Spedolo", engine->VersioneSmtp()},
        {"Dialvo", engine->VersioneRas()},
        {"Cronello", engine->VersioneTimer()},
        {"Banchera", mobjDb97 ? mobjDb97->Versione() : QString()},
        {"Primento", ObjVlSetup().Versione()},
    };
    for (const auto& [nome, versione] : componenti)
        testo += RigaVersione(QString::fromLatin1(nome), versione) + fine;
    testo += QStringLiteral("------------ Versioni file .mdb ------------") + fine;
    testo += RigaVersione(QStringLiteral("Database Archivio"), mobjDb97 ? mobjDb97->VersioneDatabase() : QString());
    return testo;
}

frmInformazioni::frmInformazioni(QWidget* parent)
    : QDialog(parent), sfondo(new SfondoProdotto(this)), txtVersioniDll(new QPlainTextEdit(this)),
      cmdOk(new QPushButton(QStringLiteral("Chiudi"), this))
{
    setObjectName(QStringLiteral("frmInformazioni"));
    setWindowTitle(QStringLiteral("Informazioni su '") + QStringLiteral("Velmora 5") + QStringLiteral("'"));
    txtVersioniDll->setObjectName(QStringLiteral("txtVersioniDll"));
    txtVersioniDll->setReadOnly(true);
    // The underscore fill lines the versions up only in a fixed-width font.
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setPointSizeF(11.25);
    txtVersioniDll->setFont(carattere);
    txtVersioniDll->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read once here: a window left open does not follow later changes.
    txtVersioniDll->setPlainText(VersioniDll());
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(sfondo);
    disposizione->addWidget(txtVersioniDll);
    disposizione->addWidget(cmdOk, 0, Qt::AlignRight);
    resize(680, 760);
    CentraForm(this);
}
