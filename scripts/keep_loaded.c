/* Preloaded by `make test-asan` only: libraries stay loaded until the
 * process ends. The OpenGL driver is unloaded when the display closes, and
 * a block its globals still point to then reads to the leak checker as a
 * leak from an unnamed module, which no suppression can name. Kept loaded,
 * the block stays reachable and every frame keeps its library's name. */
int dlclose(void *handle) {
    (void)handle;
    return 0;
}
