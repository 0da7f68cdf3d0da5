/* libVRDX4: control of the "Vardo Orbit Probe Mk-II" sensor unit.
 *
 * Two families of plain C functions. VRDX4_* are the high-level calls: each claims the device's
 * busy flag and runs one or more device commands. VRDX4C_* run exactly one device command each and
 * take no busy flag. Every function returns a signed 32-bit result: 0 for success, a value with the
 * top bit set for failure (a monitor-channel transfer failure comes back as the monitor library's
 * own negative value). */
#ifndef VRDX4_H
#define VRDX4_H

#include <stdint.h>

#if defined(_WIN32)
#define VRDX4_CALL __stdcall
#else
#define VRDX4_CALL
#endif

#if defined(VRDX4_BUILD) && !defined(_WIN32)
#define VRDX4_API __attribute__((visibility("default")))
#else
#define VRDX4_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. */
#define VRDX4_OK ((int32_t)0)
#define VRDX4_ERR_FAIL ((int32_t)0x80000000u)
#define VRDX4_ERR_PARAM ((int32_t)0x80000001u)
#define VRDX4_ERR_ALREADY ((int32_t)0x80000004u)
#define VRDX4_ERR_NOT_AVAILABLE ((int32_t)0x80000007u)
#define VRDX4_ERR_HANDLE ((int32_t)0x8000000Au)
#define VRDX4_ERR_BUSY ((int32_t)0x8000000Cu)
#define VRDX4_ERR_NO_CONTROL ((int32_t)0x8000000Eu)

/* VRDX4_GetCommunicationPath results. */
#define VRDX4_PATH_MONITOR 1
#define VRDX4_PATH_SERIAL 2
#define VRDX4_PATH_NONE 3

/* Device handles: 0 to 999 name units found by VRDX4_Find, 1000 and up devices registered by
 * their monitor-control handle. Handles are positions and change when the tables change. */
typedef int32_t VRDX4_DeviceHandle;

/* Reference data of the calibration record. */
typedef struct CalibReference {
    double refXyzForCalib[15];
    double xyzCountForCalib[15];
} CalibReference;

/* Reference data of the correction points: nine XYZ triples, then nine RGB triples. */
typedef struct CorrectionReference {
    double refXyzForCorrection[27];
    double rgbForCorrection[27];
} CorrectionReference;

#ifdef __cplusplus
static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#else
_Static_assert(sizeof(CalibReference) == 240, "CalibReference is 30 doubles");
_Static_assert(sizeof(CorrectionReference) == 432, "CorrectionReference is 54 doubles");
#endif

/* ---- Library frame -------------------------------------------------------------------------- */

/* 0x01000009: version 1.0.0.9, one byte per component. */
VRDX4_API int32_t VRDX4_CALL VRDX4_LibVersion(void);
/* 1 monitor channel, 2 serial port, 3 when the handle names no device. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetCommunicationPath(int32_t handle);

/* ---- Device commands: last-command status ---------------------------------------------------- */

/* Any output may be null. VRDX4_ERR_NOT_AVAILABLE on a serial unit. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetResultLastCommand(int32_t handle, uint16_t *lastCommand,
                                                         int32_t *completed, int32_t *succeeded);

/* ---- Discovery, registration, control, identity, sensor mode -------------------------------- */

/* Searches 0 the monitor channel then serial ports 0 to 4, 1 the monitor channel only, 2 the serial
 * ports only; any other type searches nothing. Rebuilds the table of found units (handles 0, 1, ...)
 * and returns how many were found; 0 also when some device stayed busy. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Find(int32_t searchType);
/* pin may be null; it receives the issued (or already held) PIN whatever the result. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetControl(int32_t handle, int32_t *pin);
VRDX4_API int32_t VRDX4_CALL VRDX4_ReleaseControl(int32_t handle);
/* Frees the unit whoever holds its control; needs no PIN. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ForceRelease(int32_t handle);

/* serialNumber (9 bytes) and modelName (33 bytes) may each be null; both parts run, the first
 * failure is returned. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSerialModel(int32_t handle, char *serialNumber, char *modelName);
/* Either pointer may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second);
/* Mode 0 or 1. A TQ580 device is given 3000 ms after every mode write. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSensorMode(int32_t handle, int32_t mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetSensorMode(int32_t handle, int32_t *mode);
/* Either text may be null: a serial number of up to 8, a model name of up to 32 characters
 * (16 on a TQ580 device). */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetSerialModel(int32_t handle, const char *serialNumber,
                                                  const char *modelName);

/* modelName: 33 bytes; trailing spaces are removed. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetModelName(int32_t handle, char *modelName);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetModelName(int32_t handle, const char *modelName);
/* serialNumber: 9 bytes. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSerialNumber(int32_t handle, char *serialNumber);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSerialNumber(int32_t handle, const char *serialNumber);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFirmVersion(int32_t handle, int32_t *first, int32_t *second);
/* pin may be null. VRDX4_ERR_ALREADY (held PIN reported) without an exchange when control is held;
 * VRDX4_ERR_NO_CONTROL when the unit issues PIN 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_AquireControlPIN(int32_t handle, uint16_t *pin);
VRDX4_API int32_t VRDX4_CALL VRDX4C_ReturnControlPIN(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_ForceResetControlPIN(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetSensorMode(int32_t handle, int32_t *mode);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetSensorMode(int32_t handle, int32_t mode);

/* Registration by monitor device handle; none of these claims a busy flag. */
/* The device handle (1000 and up) of the registered device, or -1. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHandleIndex(int32_t monitorDeviceHandle);
/* 1 or 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidHandle(int32_t monitorDeviceHandle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidVRDX4Handle(int32_t monitorDeviceHandle);
VRDX4_API int32_t VRDX4_CALL VRDX4_ValidTQ580Handle(int32_t monitorDeviceHandle);
/* VRDX4_OK; 3 when registered but its sensor mode could not be read; VRDX4_ERR_ALREADY;
 * VRDX4_ERR_FAIL. Learn the new handle with VRDX4_GetHandleIndex. */
VRDX4_API int32_t VRDX4_CALL VRDX4_RegisterHandle(int32_t monitorDeviceHandle);

/* ---- Illuminance, presence, reset and EEPROM -------------------------------------------------- */

/* ---- Colour sensor: state, measurement, gain -------------------------------------------------- */

/* ---- Colour data sets: selection, description, correction day, calibration data ---------------- */

/* ---- Colour data sets: correction values, points, gamma, threshold, current and maker data ----- */

#ifdef __cplusplus
}
#endif

#endif
