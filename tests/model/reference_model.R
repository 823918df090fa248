# The bear model once more, in plain R and with no code in common, as a check on the program.
#   Rscript reference_model.R simulate YEARS AGES   writes ursm2.dat
#   Rscript reference_model.R fit YEARS AGES        prints the fit of that same data, laid out like ursm2.expected

# Each column of p is one set of parameters, real or complex, in the program's order.
project <- function(p, d) {
  years <- d$years; ages <- d$ages
  by_age <- function(x) matrix(x, ages, ncol(p), byrow = TRUE)
  logistic <- function(x) 1 / (1 + exp(-x))
  cub_devs <- p[14 + seq_len(years - 1), , drop = FALSE]
  first_devs <- function(sex) p[13 + years + (sex - 1) * ages + seq_len(ages), , drop = FALSE]
  survival <- list(by_age(logistic(p[12, ])), by_age(logistic(p[13, ])))
  survival[[1]][1:2, ] <- logistic(c(1.1, 1.9))
  survival[[2]][1, ] <- logistic(1.7)
  survival[[2]][2, ] <- logistic(1.9 + p[14, ])
  age_effect <- rbind(0, d$covariates %*% p[5:7, , drop = FALSE])

  n <- lapply(1:2, function(sex) d$first[[sex]] * exp(first_devs(sex)))
  harvest <- list(list(), list()); total <- list()
  for (y in seq_len(years)) {
    total[[y]] <- colSums(n[[1]] + n[[2]])
    year_effect <- p[1, ] + p[3, ] * d$food[y] + p[4, ] * d$hunters[y] / 1000 + if (y <= 4) p[7 + y, ] else 0
    for (sex in 1:2) {
      rate <- 1 - exp(-exp(age_effect + by_age(year_effect + (sex == 1) * p[2, ])))
      rate[1, ] <- 0
      midyear <- survival[[sex]] * n[[sex]]
      harvest[[sex]][[y]] <- rate * midyear
      left <- midyear * (1 - rate)
      n[[sex]] <- rbind(0, left[-ages, , drop = FALSE])
      n[[sex]][ages, ] <- n[[sex]][ages, ] + left[ages, ]
    }
    if (y < years) {
      cubs <- colSums(d$repro * n[[2]]) * exp(cub_devs[y, ])
      n[[1]][1, ] <- 0.45 * cubs
      n[[2]][1, ] <- 0.55 * cubs
    }
  }
  list(harvest = harvest, total = total, last_cubs = cub_devs[years - 1, ])
}

objective <- function(p, d) {
  fit <- project(p, d)
  f <- fit$last_cubs^2
  for (sex in 1:2) for (y in seq_len(d$years)) {
    predicted <- fit$harvest[[sex]][[y]][-1, , drop = FALSE]
    f <- f + colSums((d$harvest[[sex]][y, -1] - predicted)^2 / (predicted + 1e-4))
  }
  for (i in seq_along(d$marked)) f <- f + 2 * ((fit$total[[d$marked[i]]] - d$estimates[i]) / d$errors[i])^2
  f
}

simulate <- function(years, ages) {
  set.seed(7)
  u <- seq(0, 1, length.out = ages - 1)
  # The cubs' own rate is not 0, so that a model which let them breed would show it.
  d <- list(years = years, ages = ages, covariates = round(cbind(u, 4 * u * (1 - u), 6 * u * (1 - u) * (1 - 2 * u)), 4),
            repro = c(0.3, 0, 0.3, rep(0.9, ages - 3)), food = round(rnorm(years), 2),
            hunters = round(runif(years, 3000, 14000)), marked = round(seq(2, years, length.out = 4)),
            first = list(round(3e6 * 0.75^(1:ages)), round(3e6 * 0.8^(1:ages))))
  d$truth <- c(-2.3, 0.4, -0.2, 0.06, -0.4, 0.1, 0.2, rnorm(4, 0, 0.1), 2.1, 2.6, 0.8,
               rnorm(years - 2, 0, 0.15), 0, rnorm(2 * ages, 0, 0.1))
  truth <- project(matrix(d$truth), d)
  d$harvest <- lapply(truth$harvest, function(h) t(sapply(h, function(mean) rpois(ages, mean))))
  d$errors <- round(0.01 * unlist(truth$total)[d$marked])
  d$estimates <- round(rnorm(4, unlist(truth$total)[d$marked], d$errors))
  d
}

write_data <- function(d) {
  span <- 1950 + c(1, d$years)
  write(c(span, d$ages, 2, 2.5, 1.1, 1.7, 1.9, 0.5, 0.45, 0, 0, 0, 0, d$repro, d$first[[1]], d$first[[2]],
          -2, 0, 0, 0, 0, 0, 0, t(d$covariates), span[1]:span[2], t(d$harvest[[1]]), t(d$harvest[[2]]),
          span, d$food, span, d$hunters, 4, 1950 + d$marked, d$estimates, d$errors, 2, 999), "ursm2.dat")
}

# Newton's method from the true values, with complex-step gradients.
print_fit <- function(d) {
  p <- d$truth; k <- length(p)
  gradient <- function(p) Im(objective(p + 1e-30i * diag(k), d)) / 1e-30
  for (iteration in 1:20) {
    hessian <- sapply(1:k, function(j) (gradient(p + 1e-5 * (1:k == j)) - gradient(p - 1e-5 * (1:k == j))) / 2e-5)
    step <- solve(hessian, gradient(p))
    p <- p - step
    if (max(abs(step)) < 1e-7) break
  }
  stopifnot(max(abs(step)) < 1e-7)
  start <- c(-2, rep(0, 10), 2, 2.5, 0.5, rep(0, k - 14))
  writeLines(sprintf("%.12g", objective(cbind(start, p), d)))
  names <- rep(c("beta0", "betag", "betaf", "betah", "betaa1", "betaa2", "betaa3", "harvest_devs_est",
                 "logit_surv_male_age2plus", "logit_surv_female_age2plus", "logit_surv_efemale_age1", "Ncubs_devs",
                 "Ninit_male_devs", "Ninit_female_devs"), c(rep(1, 7), 4, 1, 1, 1, d$years - 1, d$ages, d$ages))
  writeLines(sprintf("%s %.12g %.12g", names, p, sqrt(diag(solve(hessian)))))
}

arguments <- commandArgs(TRUE)
d <- simulate(as.integer(arguments[2]), as.integer(arguments[3]))
if (arguments[1] == "simulate") write_data(d) else print_fit(d)
