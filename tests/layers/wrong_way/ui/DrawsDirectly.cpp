// Only platform/ and app/ talk to SDL.
#include <SDL.h>
