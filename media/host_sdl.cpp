// Stub host.
