// Stands in for the external downloader in tests. It records how it was started in
// "arguments.txt" beside itself (the working folder on the first line, then one argument per
// line), but only after a moment, so that a caller that did not wait finds no record yet.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path self = fs::absolute(argv[0]);
    const fs::path folder = self.parent_path();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        std::ofstream out(folder / "arguments.tmp", std::ios::binary);
        out << fs::current_path().string() << '\n';
        for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
    }
    fs::rename(folder / "arguments.tmp", folder / "arguments.txt");
    return 0;
}
