#include "platform/imaging/BandeG3.h"

#include "common/Lavoratori.h"
#include "platform/ccitt/CodificaFax.h"
#include "platform/imaging/ImpacchettaNero.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;

// Pages are coded in bands of about this many rows.
constexpr int RigheBanda = 128;
// How long a thread waits in a loop for the next band (of a page still drawn, or coded on another thread)
// before it leaves or sleeps: about the time a band takes.
constexpr auto AttesaBanda = std::chrono::microseconds(100);

} // namespace

// Shared with the worker threads, which may come after the object is gone: they touch the page and the
// working memory only while counted as attivi, and take no band once chiuso.
struct BandeG3::Stato {
    const QImage* pagina = nullptr;
    const uchar* righe = nullptr;   // of a packed page, coded in place
    qsizetype passo = 0;
    int larghezza = 0;
    int altezza = 0;
    int bande = 0;
    int massimi = 0;   // worker threads at most
    bool diretta = false;
    bool nero0 = false;
    ScrittoreTiff::Spazio* spazio = nullptr;

    std::atomic<int> disponibili {0};
    std::atomic<int> prossima {0};
    std::atomic<int> incaricati {0};   // tasks given to the workers and not ended
    std::atomic<int> attivi {0};       // of them, those past their start
    std::atomic<bool> chiuso {false};
    std::atomic<int> fatte {0};

    std::mutex unione;   // the joining, and what follows
    std::vector<size_t> bit;
    std::vector<uint8_t> pronte;
    int unite = 0;
    size_t quanti = 0;
    std::exception_ptr errore;

    int Da(int banda) const { return int(qint64(altezza) * banda / bande); }

    bool Prendi(int& banda)
    {
        banda = prossima.load();
        while (banda < disponibili.load())
            if (prossima.compare_exchange_weak(banda, banda + 1))
                return true;
        return false;
    }

    // Band b coded, then joined to the ones before as soon as they are all coded, by the thread that codes the
    // last of them while the others go on coding.
    void Codifica(int b)
    {
        ScrittoreTiff::Banda& banda = spazio->bande[size_t(b)];
        const int da = Da(b);
        const int a = Da(b + 1);
        try {
            size_t bitBanda;
            if (diretta) {
                bitBanda = CodificaFax::G3Bit(righe + qsizetype(da) * passo, larghezza, a - da, int(passo),
                                              banda.codificata, nero0);
            } else {
                ImpacchettaRighe(*pagina, da, a, banda.righe);
                bitBanda = CodificaFax::G3Bit(banda.righe.data(), larghezza, a - da, (larghezza + 7) / 8,
                                              banda.codificata);
            }
            const std::lock_guard blocco(unione);
            bit[size_t(b)] = bitBanda;
            pronte[size_t(b)] = 1;
            std::vector<uint8_t>& codificata = spazio->bande[0].codificata;
            for (; unite < bande && pronte[size_t(unite)]; ++unite)
                quanti = unite == 0 ? bit[0]
                                    : CodificaFax::AccodaBit(codificata, quanti, spazio->bande[size_t(unite)].codificata,
                                                             bit[size_t(unite)]);
        } catch (...) {
            const std::lock_guard blocco(unione);
            if (!errore)
                errore = std::current_exception();
        }
        if (fatte.fetch_add(1) + 1 == bande)
            fatte.notify_all();
    }
};

namespace {

void Lavora(const std::shared_ptr<BandeG3::Stato>& stato);

// Workers for the bands handed out (or, ancora, to come), up to one a thread: the drawing thread wakes one,
// which wakes the others at once, so that waking costs the drawing one call.
void Richiama(const std::shared_ptr<BandeG3::Stato>& stato, bool daLavoratore, bool ancora = false)
{
    for (int n = stato->incaricati.load();
         n < stato->massimi && (ancora || stato->prossima.load() < stato->disponibili.load());) {
        const int quanti = daLavoratore ? stato->massimi - n : 1;
        if (stato->incaricati.compare_exchange_weak(n, n + quanti)) {
            Lavoratori::Processo().Affida([stato] { Lavora(stato); }, quanti);
            return;
        }
    }
}

void Lavora(const std::shared_ptr<BandeG3::Stato>& stato)
{
    stato->attivi.fetch_add(1);
    if (!stato->chiuso.load()) {
        Richiama(stato, true, true);
        auto limite = Orologio::now() + AttesaBanda;
        for (int b; !stato->chiuso.load();) {
            if (stato->Prendi(b)) {
                stato->Codifica(b);
                limite = Orologio::now() + AttesaBanda;
            } else if (stato->prossima.load() >= stato->bande || Orologio::now() > limite) {
                break;
            } else {
                std::this_thread::yield();
            }
        }
    }
    stato->incaricati.fetch_sub(1);
    stato->attivi.fetch_sub(1);
    stato->attivi.notify_all();
}

} // namespace

BandeG3::BandeG3(const QImage& pagina, ScrittoreTiff::Spazio& spazio) : m_stato(std::make_shared<Stato>())
{
    Stato& s = *m_stato;
    s.pagina = &pagina;
    s.spazio = &spazio;
    s.larghezza = pagina.width();
    s.altezza = pagina.height();
    s.bande = std::max(1, s.altezza / RigheBanda);
    s.massimi = Lavoratori::Processo().Quanti();
    // a packed black and white page is coded from its own rows, when the words read stay inside them
    const bool mono = pagina.format() == QImage::Format_Mono && pagina.colorCount() == 2;
    s.nero0 = mono && qGray(pagina.color(0)) < 128;
    s.diretta = mono && s.nero0 != (qGray(pagina.color(1)) < 128)
        && pagina.bytesPerLine() >= qsizetype((s.larghezza + 63) / 64 * 8);
    s.righe = pagina.constBits();
    s.passo = pagina.bytesPerLine();
    if (spazio.bande.size() < size_t(s.bande))
        spazio.bande.resize(size_t(s.bande));
    s.bit.assign(size_t(s.bande), 0);
    s.pronte.assign(size_t(s.bande), 0);
}

BandeG3::~BandeG3()
{
    Stato& s = *m_stato;
    s.chiuso.store(true);
    for (int attivi; (attivi = s.attivi.load()) > 0;)
        s.attivi.wait(attivi);
}

void BandeG3::Sveglia()
{
    if (m_stato->diretta)
        Richiama(m_stato, false, true);
}

void BandeG3::Finite(int righe)
{
    Stato& s = *m_stato;
    if (!s.diretta)
        return;
    const int prima = s.disponibili.load();
    int n = prima;
    while (n < s.bande && s.Da(n + 1) <= righe)
        ++n;
    if (n == prima)
        return;
    s.disponibili.store(n);
    Richiama(m_stato, false);
}

size_t BandeG3::Completa(const std::function<void()>& intanto)
{
    Stato& s = *m_stato;
    s.disponibili.store(s.bande);
    Richiama(m_stato, false);
    if (intanto)
        intanto();
    for (int b; s.Prendi(b);)
        s.Codifica(b);
    const auto limite = Orologio::now() + AttesaBanda;
    int fatte;
    while ((fatte = s.fatte.load()) < s.bande && Orologio::now() < limite)
        std::this_thread::yield();
    while ((fatte = s.fatte.load()) < s.bande)
        s.fatte.wait(fatte);
    const std::lock_guard blocco(s.unione);
    if (s.errore)
        std::rethrow_exception(s.errore);
    return s.quanti;
}
