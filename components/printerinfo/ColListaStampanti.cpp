/*
 * Looks printers up by name or position and fills the list by reading them on a thread pool.
 * CaricaStampanti gives each worker its own slot in two vectors, waits for all of them, then
 * reports the errors and adds the entries in the order of the names. Workers never touch
 * m_stampanti, so it needs no lock.
 */
#include "components/printerinfo/ColListaStampanti.h"

#include "common/ErrorReport.h"
#include "common/Percorsi.h"
#include "components/printerstatus/LetturaStampante.h"

#include <QThreadPool>
#include <algorithm>

namespace {

// Readings wait mostly on the network: one thread each, up to this many at once.
constexpr int lettureContemporanee = 64;

} // namespace

ObjStampante* ColListaStampanti::ItemStampante(const QString& KeyDeviceName) const
{
    for (const auto& stampante : m_stampanti) {
        if (Percorsi::StessoNome(stampante->PrinterName(), KeyDeviceName))
            return stampante.get();
    }
    return nullptr;
}

ObjStampante* ColListaStampanti::ItemStampante(int Posizione) const
{
    return Posizione >= 0 && Posizione < CountStampanti() ? m_stampanti[size_t(Posizione)].get() : nullptr;
}

bool ColListaStampanti::CaricaStampanti(const ContestoLettura& contesto)
{
    bool serverRaggiunto = false;
    const QStringList nomi = contesto.stampanti.Elenco(&serverRaggiunto);
    std::vector<CampiStampante> letture(size_t(nomi.size()));
    for (size_t i = 0; i < letture.size(); ++i)
        letture[i].PrinterName = nomi.at(qsizetype(i));
    std::vector<QString> errori(letture.size());
    QThreadPool lettori;
    // Stays between 1 and 64: no printers still gives one thread, 200 printers give 64.
    lettori.setMaxThreadCount(std::clamp(int(letture.size()), 1, lettureContemporanee));
    for (size_t i = 0; i < letture.size(); ++i) {
        // The captured references stay valid because neither vector is resized and waitForDone
        // returns before they are destroyed.
        lettori.start([&lettura = letture[i], &errore = errori[i], &contesto] {
            try {
                // A throw skips the assignment; it must be caught here, as no exception may leave
                // a pool thread.
                lettura = LeggiStampante(lettura.PrinterName, contesto, Lettore::Rulmo, lettura);
            } catch (const std::exception& eccezione) {
                // the printer keeps its entry with what was found
                errore = QString::fromLocal8Bit(eccezione.what());
            }
        });
    }
    lettori.waitForDone();
    for (const QString& errore : errori) {
        if (!errore.isEmpty())
            ErrorReport::Segnala(QStringLiteral("ColListaStampanti"), QStringLiteral("LeggiStampante"), errore);
    }
    for (CampiStampante& lettura : letture)
        AggiungiStampante(std::move(lettura));
    return serverRaggiunto;
}

void ColListaStampanti::AggiungiStampante(CampiStampante campi)
{
    m_stampanti.push_back(std::unique_ptr<ObjStampante>(new ObjStampante(std::move(campi))));
}
