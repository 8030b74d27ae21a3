/*
 * Compares two manifests and returns a bit mask of what to fetch. A missing installed manifest or
 * an unknown format of the new one decides at once; otherwise the version sets bit 1 and the
 * customer's date sets bit 2, and a last rule may add bit 1 to bit 2.
 */
#include "components/webupdate/ScaricoAggiornamenti.h"

#include "common/Italiano.h"
#include "components/webupdate/LeggiValoreIni.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace {

// The pattern holds the text to two, two and four digits before LeggiData sees it, so "2026-03-15"
// counts as no date.
std::optional<VbDate> Data(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    if (!forma.match(testo).hasMatch())
        return std::nullopt;
    return Italiano::LeggiData(testo);
}

} // namespace

int ScaricoAggiornamenti(const QString& C, const QString& N, const QString& siglaCliente, bool aggiornatoreInstallato,
                         const std::function<void(const QString&, LogTipiEventi)>& log)
{
    if (!QFileInfo::exists(C))
        return 3;
    const QString formato = LeggiValoreIni(N, QStringLiteral("Ini"), QStringLiteral("Versione"), QString());
    if (formato != QLatin1String("0001.0000.0000.0000")) {
        log(QStringLiteral("ScaricoAggiornamenti> Versione file 'Novarel.ini' non valido: '") + formato + u'\'', lgmErrore);
        return 0;
    }
    int risultato = 0;
    const QString versione = QStringLiteral("Versione");
    // This is a plain text comparison, which follows the numbers because the fields are padded
    // with zeros: "0001.0010" sorts after "0001.0002". A missing version reads as empty and sorts
    // before any other.
    if (LeggiValoreIni(N, QStringLiteral("Novarel"), versione, QString())
            .compare(LeggiValoreIni(C, QStringLiteral("Novarel"), versione, QString()))
        > 0)
        risultato |= 1;
    if (!siglaCliente.isEmpty()) {
        const auto nuova = Data(LeggiValoreIni(N, QStringLiteral("Formati"), siglaCliente, QString()));
        const auto installata = Data(LeggiValoreIni(C, QStringLiteral("Formati"), siglaCliente, QString()));
        // The new date must be at least one day later: against 14/03/2026, 15/03/2026 counts and
        // the same day does not. With no valid installed date, any valid new one is enough.
        if (nuova && (!installata || nuova->date() >= installata->date().addDays(1)))
            risultato |= 2;
    }
    // A package due on its own also brings the updater when none is installed.
    if (risultato == 2 && !aggiornatoreInstallato)
        risultato = 3;
    if (risultato == 0)
        log(QStringLiteral("ScaricoAggiornamenti> Nessun nuovo aggiornamento"), lgmInformazione);
    return risultato;
}
