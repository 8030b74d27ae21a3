/*
 * Brings the editor up in a fixed order: formats' folder, instance lock, splash, main window. Lock
 * and window are members and last as long as this object; the window is declared after the lock,
 * so it is destroyed first and the lock is still held while it closes.
 */
#include "tools/pagistra/Avvio.h"

#include "platform/system/IstanzaUnica.h"
#include "platform/widgets/Clessidra.h"
#include "tools/pagistra/Comuni.h"
#include "tools/pagistra/Interazione.h"
#include "tools/pagistra/MDIFrmManager.h"
#include "tools/pagistra/frmSplash.h"

#include <QApplication>
#include <QDir>

// Defined here because the header only declares the two member types, and unique_ptr needs them
// complete to destroy them.
Avvio::Avvio() = default;
Avvio::~Avvio() = default;

bool Avvio::Main()
{
    QDir().mkpath(Pagistra::Comuni::CartellaFormati());
    m_istanza = std::make_unique<IstanzaUnica>(Pagistra::Comuni::CartellaFormati(), QStringLiteral("pagistra"));
    const IstanzaUnica::Esito esito = m_istanza->Acquisisci();
    if (esito != IstanzaUnica::Esito::Acquisita) {
        Avviso(nullptr,
               esito == IstanzaUnica::Esito::AltraIstanza
                   ? QStringLiteral("Impossibile avviare più istanze dell'applicazione.")
                   : m_istanza->Errore(),
               QMessageBox::Critical);
        return false;
    }
    const Clessidra clessidra;
    auto splash = std::make_unique<Pagistra::frmSplash>();
    splash->show();
    // Gives the splash a chance to paint before the start-up work occupies this thread.
    QApplication::processEvents();

    m_principale = std::make_unique<MDIFrmManager>();
    const bool avviato = m_principale->Inizializza();
    if (avviato) {
        m_principale->Carica();
        m_principale->showMaximized();
    } else {
        // After a failed start Principale() returns null.
        m_principale.reset();
    }
    splash.reset();
    QApplication::processEvents();
    return avviato;
}
