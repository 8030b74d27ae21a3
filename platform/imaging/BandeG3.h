#pragma once

#include "platform/imaging/ScrittoreTiff.h"

#include <QImage>
#include <functional>
#include <memory>

// A 1-bit page coded in G3 one-dimensional by bands of rows, on the process's worker threads (Lavoratori) and the
// calling one, the bands joined in order into the first band's buffer of the working memory: the same bits
// however the rows are shared out. Bands can be handed out while the page is still drawn below them (Finite);
// Completa codes the rest.
class BandeG3 {
public:
    // pagina and spazio stay alive until the object is gone, pagina's rows unchanged once handed out.
    BandeG3(const QImage& pagina, ScrittoreTiff::Spazio& spazio);
    ~BandeG3();   // waits for the bands being coded
    BandeG3(const BandeG3&) = delete;
    BandeG3& operator=(const BandeG3&) = delete;

    // Wakes the workers for the bands to come, before any is handed out (a packed page).
    void Sveglia();
    // Rows 0 to righe - 1 take no more changes: the bands inside them are coded meanwhile. Only for a packed
    // page (Format_Mono), whose rows are coded in place; another one is coded whole by Completa.
    void Finite(int righe);
    // Codes the bands not handed out yet, this thread doing intanto first, and returns the number of bits of the
    // page, in spazio.bande[0].codificata. Exceptions of the coding arrive here.
    size_t Completa(const std::function<void()>& intanto);

    struct Stato;

private:
    std::shared_ptr<Stato> m_stato;
};
