#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

// The workbook library's temporary files: the rows it streams and each part it puts together
// when it closes the file. The program replaces the library's own function that makes them
// (lxw_tmpfile), which would try other folders (TMPDIR, /tmp, the current one) when the one
// given cannot take a file, and which drops the system's reason of every failure.
namespace sesit {

// While it lives, every temporary that the library asks for in the folder `slozka` (exactly
// as the library was given it) is made there and nowhere else, without a name (it is gone
// with its last descriptor), and the first failure to make, write or read one is kept with
// the system's reason. Where the folder cannot take a file, the library gets none and says
// so. Its end closes those that the library left open: it is over with them by then.
class PomocneSoubory {
public:
    explicit PomocneSoubory(const QByteArray& slozka);
    ~PomocneSoubory();
    PomocneSoubory(const PomocneSoubory&) = delete;
    PomocneSoubory& operator=(const PomocneSoubory&) = delete;

    // The system's error number of the first temporary that could not be made, written or
    // read; 0 while there is none.
    int chyba() const;

    // Called after each read and each write of one of these temporaries, until it is set
    // again (an empty one: nothing is called). Set it only between the library's calls.
    void priPrenosu(std::function<void()> f);

    struct Zaznam;

private:
    std::shared_ptr<Zaznam> m_zaznam;
};

} // namespace sesit
