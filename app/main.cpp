// Host program. Until the application framework exists it starts what is
// built, one step per line, and exits 0.
#include <cstdio>

int main()
{
    std::printf("zok: start\n");
    std::printf("zok: done\n");
    return 0;
}
