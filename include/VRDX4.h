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

/* ---- Illuminance, presence, reset and EEPROM -------------------------------------------------- */

/* Reset one of the unit's five targets, 0 to 4. */
VRDX4_API int32_t VRDX4_CALL VRDX4_Reset(int32_t handle, int32_t target);

/* Illuminance in lux (integer part plus hundredths) and as the sensor's voltage reading. Each
 * measurement starts the sensor, then reads the result; the output is 0 when either fails. */
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureFrontIlluminanceByVolt(int32_t handle, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureUpperIlluminanceByVolt(int32_t handle, uint32_t *volt);

/* Correction points; need sensor mode 1. Front: range 0 (Low set) or 1 (Full set); level 0 Low,
 * 1 Middle, 2 High. The setters take 0.0 to 4000.0 lux and a voltage reading up to 1023. Getter
 * outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorCorrection(int32_t handle, int32_t range, int32_t level,
                                                                       double *lux, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double lux,
                                                                       uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetUpperIlluminanceSensorCorrection(int32_t handle, int32_t level, double *lux,
                                                                       uint32_t *volt);

/* Front sensor range, 0 or 1. The getter's output may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range);

/* Presence sensor. On/off, detection mode (0 to 3) and status (0 to 3, 0xFFFF unknown) are
 * refused in sensor mode 1; measurements and correction records need sensor mode 1. Correction
 * kind 0 Short, 1 Long; values up to 65535 and 1023. */
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectOnOff(int32_t handle, int32_t flag);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectOnOff(int32_t handle, int32_t *flag);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectMode(int32_t handle, int32_t mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectMode(int32_t handle, int32_t *mode);
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectStatus(int32_t handle, int32_t *status);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectVolt(int32_t handle, uint32_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4_MeasureHumanDetectDistance(int32_t handle, uint32_t *distance);
VRDX4_API int32_t VRDX4_CALL VRDX4_SetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t first,
                                                                uint32_t second);
/* Outputs may be null and are written only on success. */
VRDX4_API int32_t VRDX4_CALL VRDX4_GetHumanDetectCorrectionData(int32_t handle, int32_t kind, uint32_t *first,
                                                                uint32_t *second);

/* Device commands: reset and EEPROM words through the address register. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_EachReset(int32_t handle, int32_t target);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMAddress(int32_t handle, uint16_t *address);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMAddress(int32_t handle, uint16_t address);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetEEPROMData(int32_t handle, uint16_t *data);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetEEPROMData(int32_t handle, uint16_t data);

/* Device commands: illuminance range, measurement starts and results. The range getter's output
 * may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorRange(int32_t handle, int32_t *range);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorRange(int32_t handle, int32_t range);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureLux(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureLux(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultLux(int32_t handle, double *lux);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartFrontIlluminanceMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceResultVolt(int32_t handle, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartUpperIlluminanceMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceResultVolt(int32_t handle, uint16_t *volt);

/* Device commands: presence controls (refused in sensor mode 1). */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectOnOff(int32_t handle, int32_t *flag);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectOnOff(int32_t handle, int32_t flag);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectStatus(int32_t handle, int32_t *status);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectMode(int32_t handle, int32_t *mode);
/* Modes other than 1 to 3 are sent as 0. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectMode(int32_t handle, int32_t mode);

/* Device commands: illuminance correction points (refused in sensor mode 0). Read outputs may be
 * null; writes use the voltage's low 16 bits and refuse an illuminance outside 0 to 65535.99. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionLowHigh(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetFrontIlluminanceSensorCorrectionFullHigh(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionLow(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionLow(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionMiddle(int32_t handle, double lux, uint32_t volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double *lux, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetUpperIlluminanceSensorCorrectionHigh(int32_t handle, double lux, uint32_t volt);

/* Device commands: presence correction records, measurement starts and results (refused in
 * sensor mode 0). Correction read outputs may be null. */
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionShort(int32_t handle, uint16_t *first, uint16_t *second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionShort(int32_t handle, uint16_t first, uint16_t second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectCorrectionLong(int32_t handle, uint16_t *first, uint16_t *second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_SetHumanDetectCorrectionLong(int32_t handle, uint16_t first, uint16_t second);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureVolt(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultVolt(int32_t handle, uint16_t *volt);
VRDX4_API int32_t VRDX4_CALL VRDX4C_StartHumanDetectMeasureDistance(int32_t handle);
VRDX4_API int32_t VRDX4_CALL VRDX4C_GetHumanDetectResultDistance(int32_t handle, uint16_t *distance);

/* ---- Colour sensor: state, measurement, gain -------------------------------------------------- */

/* ---- Colour data sets: selection, description, correction day, calibration data ---------------- */

/* ---- Colour data sets: correction values, points, gamma, threshold, current and maker data ----- */

#ifdef __cplusplus
}
#endif

#endif
