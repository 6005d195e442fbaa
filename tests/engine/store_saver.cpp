// The child of the store's kill test: counts on from what the save file named on its command line
// holds, saving after each step, and writes each value whose Save() returned to its standard
// output (the int's bytes), until it is killed. Built without the sanitizers, so that the hundreds
// of processes the test starts and kills cost little.
#include <unistd.h>

#include <string>

#include "engine/services/log.hpp"
#include "engine/services/store.hpp"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::Log log;
  auto store = engine::OpenSqliteStore(argv[1], log);
  if (!store) return 2;
  int n = store->GetInt("counter", 0);
  for (;;) {
    ++n;
    store->SetInt("counter", n);
    // A value of changing length, so that pages come and go.
    store->SetString("progress", std::string(static_cast<std::size_t>(100 + n % 3000), 'p'));
    if (store->Save() && ::write(STDOUT_FILENO, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) return 3;
  }
}
