/* The interface between the platform's service manager and a driver it loads.
 *
 * A driver is a shared library with the entry point below. Starting its service
 * loads the library and calls the entry point, which creates the driver's devices
 * through the host; the platform then routes CreateFileA, DeviceIoControl and
 * CloseHandle on "\\.\NAME" to the routines of device NAME. Stopping the service
 * closes the handles still open on its devices, removes the devices, calls the
 * driver's unload routine and unloads the library. Plain C, so that a driver needs
 * nothing but this header. */
#ifndef BUSLENS_DRIVER_INTERFACE_H
#define BUSLENS_DRIVER_INTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Every result is a Windows error code: 0 for success. */
typedef uint32_t BusLensStatus;

typedef struct BusLensDeviceRoutines {
    /* A handle is being opened on the device. *handleContext (null on entry) is the
     * driver's state for that handle, handed to every later call on it. A non-zero
     * result fails the open with that code. */
    BusLensStatus (*open)(void* deviceContext, void** handleContext);
    /* The handle is closed, or its device is being removed. */
    void (*close)(void* deviceContext, void* handleContext);
    /* A device-control request. The driver sets *bytesReturned to the number of
     * bytes it wrote to output (at most outputSize). */
    BusLensStatus (*control)(void* deviceContext, void* handleContext, uint32_t controlCode,
                             const void* input, uint32_t inputSize, void* output, uint32_t outputSize,
                             uint32_t* bytesReturned);
} BusLensDeviceRoutines;

/* What a driver reads, given to it at its start: the name of one of its sources
 * (a sysfs tree read by this process, a saved dump, or the configuration files
 * that the privileged side opens) and the tree or file that source reads (null for
 * one that reads none). */
#define BUSLENS_SOURCE_SYSFS "sysfs"
#define BUSLENS_SOURCE_DUMP "dump"
#define BUSLENS_SOURCE_DESCRIPTORS "descriptors"

typedef struct BusLensDriverSettings {
    const char* source;
    const char* path;
} BusLensDriverSettings;

/* One configuration file that the privileged side opened: the function's name as
 * sysfs writes it ("0000:00:1f.3") and a read-only descriptor of its `config` file. */
typedef struct BusLensConfigFile {
    const char* function;
    int descriptor;
} BusLensConfigFile;

/* Receives `count` such files, whose descriptors are the receiver's to close. It
 * may be called on several threads at once, and the descriptors are to be read and
 * closed on the thread that received them. */
typedef void (*BusLensConfigFileSink)(void* sinkContext, const BusLensConfigFile* files, uint32_t count);

typedef struct BusLensDriverHost {
    void* hostContext;
    /* Creates device `name` (reached as "\\.\name", case-insensitive) for as long as
     * the driver runs. Only to be called from the entry point; `routines` must stay
     * valid until the driver is unloaded. Fails with 183 (already exists) when the
     * name is taken, 123 (invalid name) for an empty name or one with a slash. */
    BusLensStatus (*createDevice)(void* hostContext, const char* name, const BusLensDeviceRoutines* routines,
                                  void* deviceContext);
    /* The driver's settings; valid during the entry point only. */
    const BusLensDriverSettings* settings;
    /* Opens the `config` file of every PCI function afresh through the privileged
     * side and hands each to `sink`, in no particular order; functions whose file
     * cannot be opened are left out. Returns once the sink has had every file. Fails with 1062
     * (not active) when no privileged side runs for the driver, 1053 (timeout) when
     * it does not answer in time. May be called as long as the driver runs. */
    BusLensStatus (*openConfigFiles)(void* hostContext, BusLensConfigFileSink sink, void* sinkContext);
    /* Opens the `config` file of one function, named as above, into *descriptor. */
    BusLensStatus (*openConfigFile)(void* hostContext, const char* function, int* descriptor);
} BusLensDriverHost;

typedef struct BusLensDriverObject {
    /* Set by the entry point if the driver has anything to release: called when the
     * service stops, after its devices are removed. May stay null. */
    void (*unload)(void* driverContext);
    void* driverContext;
} BusLensDriverObject;

/* The entry point every driver exports. The host stays valid until the driver is
 * unloaded. A non-zero result fails the start with that code; devices created until
 * then are removed again. */
#define BUSLENS_DRIVER_ENTRY_NAME "BusLensDriverEntry"
typedef BusLensStatus (*BusLensDriverEntryRoutine)(const BusLensDriverHost* host, BusLensDriverObject* driver);
BusLensStatus BusLensDriverEntry(const BusLensDriverHost* host, BusLensDriverObject* driver);

#ifdef __cplusplus
}
#endif

#endif
