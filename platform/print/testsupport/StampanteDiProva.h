#pragma once

// The test printer that scripts/start-test-printer starts, as the print tests see it.

#include "platform/print/PrintControl.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <optional>

namespace StampanteDiProva {

inline QString Coda() { return qEnvironmentVariable("VELMORA_TEST_PRINTER"); }

// A job name no other test uses.
inline QString NomeUnico(const QString& prefisso)
{
    return prefisso + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Selects the printer of that name; false when the control does not list it.
inline bool Seleziona(PrintControl& controllo, const QString& nome)
{
    // one count: a list read again could have shifted while other tests add and remove queues
    const int quante = controllo.PrinterCount();
    for (int i = 1; i <= quante; ++i) {
        if (controllo.PrinterName(i) == nome) {
            controllo.SelectPrinter(i);
            return controllo.ErrorCode() == 0;
        }
    }
    return false;
}

struct Arrivo {
    QString documento;                   // the file the printer received
    QMap<QString, QString> attributi;    // its IPP job attributes: "copies" -> "2"
};

// Waits for the printer to have received the job of that name.
inline std::optional<Arrivo> AttendiArrivo(const QString& nomeLavoro, int secondi = 90)
{
    const QDir cartella(qEnvironmentVariable("VELMORA_TEST_SPOOL"));
    for (int giro = 0; giro < secondi * 10; ++giro) {
        for (const QString& env : cartella.entryList({QStringLiteral("*.env")}, QDir::Files)) {
            QFile file(cartella.filePath(env));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Arrivo arrivo;
            for (const QByteArray& riga : file.readAll().split('\n')) {
                const qsizetype uguale = riga.indexOf('=');
                if (riga.startsWith("IPP_") && uguale > 0)
                    arrivo.attributi.insert(QString::fromUtf8(riga.mid(4, uguale - 4)).toLower().replace('_', '-'),
                                            QString::fromUtf8(riga.mid(uguale + 1)));
            }
            if (arrivo.attributi.value(QStringLiteral("job-name")) != nomeLavoro)
                continue;
            const QString base = env.chopped(4);
            const QStringList documenti = cartella.entryList({base + QStringLiteral(".pdf"), base + QStringLiteral(".bin")});
            if (documenti.isEmpty())
                continue;
            arrivo.documento = cartella.filePath(documenti.first());
            return arrivo;
        }
        QThread::msleep(100);
    }
    return std::nullopt;
}

// How many jobs of that name the printer has received so far.
inline int Arrivi(const QString& nomeLavoro)
{
    const QDir cartella(qEnvironmentVariable("VELMORA_TEST_SPOOL"));
    int arrivi = 0;
    for (const QString& env : cartella.entryList({QStringLiteral("*.env")}, QDir::Files)) {
        QFile file(cartella.filePath(env));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("\nIPP_JOB_NAME=" + nomeLavoro.toUtf8() + '\n'))
            ++arrivi;
    }
    return arrivi;
}

inline QString Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess processo;
    processo.start(programma, argomenti);
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// A pdfinfo field ("Pages", "Page size", ...) of a page (1-based), or of the document for page 0.
inline QString InfoPdf(const QString& file, const QString& campo, int pagina = 0)
{
    QStringList argomenti;
    if (pagina > 0)
        argomenti << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    argomenti << file;
    const QString testo = Esegui(QStringLiteral("pdfinfo"), argomenti);
    const QString chiave = pagina > 0 ? QStringLiteral("Page %1 %2").arg(pagina, 4).arg(campo) : campo;
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        if (riga.startsWith(chiave + QLatin1Char(':')))
            return riga.mid(chiave.size() + 1).trimmed();
    }
    return {};
}

inline int PaginePdf(const QString& file) { return InfoPdf(file, QStringLiteral("Pages")).toInt(); }

inline QString TestoPdf(const QString& file)
{
    return Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

} // namespace StampanteDiProva
